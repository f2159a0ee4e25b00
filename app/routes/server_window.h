#pragma once

#include <optional>

#include <QWidget>

#include "app/routes/window_services.h"
#include "app/routes/window_view.h"
#include "platform/state/container.h"

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace ordelle {
class ToastPresenter;
}

namespace app {

class Loading;
class VersionBanner;
class VersionIsTooOld;
class WorkingView;

// The one page of the program. From the configuration and the server's phase it shows the
// version gate, a waiting sentence, or the working view, under the banner of a version found too
// old during a show. It changes only what the new view needs: a new phase swaps one page.
class ServerWindow final : public QWidget {
public:
    // The window binds the toasts to the presenter for as long as it lives.
    ServerWindow(state::Container& container, WindowServices services,
                 ordelle::ToastPresenter& toasts, QWidget* parent = nullptr);
    ~ServerWindow() override;

    const WindowView& view() const { return *m_view; }
    Loading* loading() const { return m_loading; }
    WorkingView* workingView() const { return m_working; }
    VersionIsTooOld* versionGate() const { return m_gate; }
    // None until a check finds this version too old in the middle of a show.
    VersionBanner* versionBanner() const { return m_banner; }

private:
    void refresh();
    void show(const WindowView& view);
    void showVersionBanner();

    state::Container& m_container;
    const WindowServices m_services;
    QVBoxLayout* m_column;
    QStackedLayout* m_pages;
    Loading* m_loading;
    QLabel* m_failed;
    VersionIsTooOld* m_gate = nullptr;
    VersionBanner* m_banner = nullptr;
    OldVersionNotice m_oldVersionNotice = OldVersionNotice::none;
    WorkingView* m_working = nullptr;
    std::optional<WindowView> m_view;
    state::Subscription m_config;
    state::Subscription m_server;
    state::Subscription m_boxWrites;
    state::Subscription m_log;
};

}  // namespace app
