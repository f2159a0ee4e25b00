#pragma once

#include <string>

#include <QWidget>

#include "ordelle/models/device_state.h"

class QLabel;

namespace ordelle {
class ToastManager;
}

namespace app {

class TallyLights;

// What is on air, always in sight above the working view: the light on preview and the light
// live, each named on its colour. When one of them loses its connection, a toast names it and its
// place says "disconnected" until the operator puts a light there or clicks the place away: a
// camera gone from the air must not go unseen. It follows the registry light by light.
class OnAirStrip final : public QWidget {
    Q_OBJECT

public:
    OnAirStrip(TallyLights& registry, ordelle::ToastManager& toasts, QWidget* parent = nullptr);

    // The place of the light in that state (preview or live).
    QLabel* place(ordelle::DeviceState state) const;
    // The light named there, if any.
    const std::string& shownLight(ordelle::DeviceState state) const;
    bool isLost(ordelle::DeviceState state) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Place {
        ordelle::DeviceState state;
        QLabel* label;
        QString word;
        std::string lostText;
        std::string id{};
        bool lost = false;
    };

    void follow(const std::string& id);
    void forget(const std::string& id);
    void follow(Place& place, const std::string& id);
    void clear(Place& place);
    void display(Place& place);
    const Place& placeOf(ordelle::DeviceState state) const;

    TallyLights& m_registry;
    ordelle::ToastManager& m_toasts;
    Place m_preview;
    Place m_live;
};

}  // namespace app
