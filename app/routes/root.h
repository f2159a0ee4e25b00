#pragma once

#include <memory>

#include <QObject>

#include "app/models/timings.h"
#include "app/routes/window_services.h"
#include "platform/state/container.h"

namespace app {

// Themes the program and shows its root window (MyApp); the window lives as long as the
// object given back. The entry point needs no widget for it.
std::unique_ptr<QObject> showMyApp(state::Container& container, WindowServices services);

}  // namespace app
