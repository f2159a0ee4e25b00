#pragma once

#include <QWidget>

#include "app/models/timings.h"
#include "app/routes/window_services.h"
#include "platform/state/container.h"

namespace app {

class ServerWindow;
class ToastOverlay;

// The application root: the one top-level window, titled and themed, holding the server
// window with a small margin and the toast overlay above it.
class MyApp final : public QWidget {
public:
    MyApp(state::Container& container, WindowServices services, Timings timings = {});

    ServerWindow* serverWindow() const { return m_serverWindow; }
    ToastOverlay* toasts() const { return m_toasts; }

protected:
    // A new language: the window is made again in it, after the event that switched it.
    void changeEvent(QEvent* event) override;

private:
    void makeServerWindow();

    state::Container& m_container;
    const WindowServices m_services;
    ToastOverlay* m_toasts;
    ServerWindow* m_serverWindow = nullptr;
};

// The light theme of the whole program, whatever the system's colour scheme.
void applyLightTheme();

}  // namespace app
