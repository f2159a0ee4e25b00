#pragma once

#include <memory>

#include <QWidget>

#include "app/routes/window_services.h"
#include "platform/state/container.h"

class QPushButton;
class QScrollArea;
class QSplitter;

namespace app {

class ContentArea;
class LightsPanel;
class LogPanel;
class MixersPanel;
class OnAirStrip;
class ShortcutHandler;
class StatusPanel;

// The view of a server in the phase good: what is on air, the status, the lights and the log, one
// under the other. Only the lights' cards scroll: what is on air, the hosts and the newest log
// lines stay in sight however many lights there are; the operator moves the border between the
// lights and the log. It exists only in that phase, and with it the dispatcher of the global
// shortcuts: they act only while the operator sees the lights.
class WorkingView final : public QWidget {
public:
    WorkingView(state::Container& container, const WindowServices& services,
                QWidget* parent = nullptr);
    ~WorkingView() override;

    QPushButton* rebootButton() const { return m_rebootButton; }
    QPushButton* clearLogButton() const { return m_clearLogButton; }
    // On: the cards in their compact size, remembered in the settings.
    QPushButton* compactCardsButton() const { return m_compactCardsButton; }
    ContentArea* statusPanel() const { return m_status; }
    ContentArea* lightsPanel() const { return m_lights; }
    ContentArea* logPanel() const { return m_log; }
    LightsPanel* lights() const { return m_lightCards; }
    StatusPanel* status() const { return m_hosts; }
    MixersPanel* mixers() const { return m_mixers; }
    LogPanel* log() const { return m_logLines; }
    OnAirStrip* onAir() const { return m_onAir; }
    QScrollArea* lightsScroll() const { return m_lightsScroll; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askToReboot();
    void setCompactCards(bool compact);
    void showLightCount();
    void showHosts();

    state::Container& m_container;
    OnAirStrip* m_onAir;
    QPushButton* m_rebootButton;
    QPushButton* m_clearLogButton;
    QPushButton* m_compactCardsButton;
    StatusPanel* m_hosts;
    MixersPanel* m_mixers;
    LightsPanel* m_lightCards;
    LogPanel* m_logLines;
    QScrollArea* m_lightsScroll;
    ContentArea* m_status;
    ContentArea* m_lights;
    ContentArea* m_log;
    state::Subscription m_lightCount;
    state::Subscription m_server;
    state::Subscription m_boxWrites;
    std::unique_ptr<ShortcutHandler> m_shortcuts;
};

}  // namespace app
