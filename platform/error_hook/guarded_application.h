#pragma once

#include <QEvent>
#include <QObject>

#include "platform/error_hook/uncaught_error_hook.h"

namespace errors {

// Every event of the loop (socket notifications, timer ticks, queued calls,
// resumed coroutines) is delivered through notify(), so guarding it here keeps
// any exception from crossing the event loop.
template <class Application>
class GuardedApplication final : public Application {
public:
    using Application::Application;

    bool notify(QObject* receiver, QEvent* event) override {
        bool handled = false;
        runGuarded([&] { handled = Application::notify(receiver, event); });
        return handled;
    }
};

}  // namespace errors
