#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>

#include <QCoreApplication>
#include <QCoroTask>
#include <QStandardPaths>
#include <QTimer>

#include "app/controllers/headless_shortcuts.h"
#include "app/controllers/server_controller.h"
#include "app/providers/server_provider.h"
#include "app/utils/box_manager.h"
#include "app/utils/diagnostics.h"
#include "app/utils/native_plugins.h"
#include "platform/error_hook/guarded_application.h"
#include "platform/error_hook/guarded_task.h"
#include "platform/keyboard_hook/make_keyboard_hook.h"
#include "platform/plugin_host/plugin_engine.h"
#include "platform/state/container.h"
#include "platform/state/logger.h"
#include "platform/termination/termination_request.h"

namespace {

QCoro::Task<void> finishAndQuit(state::Container& container) {
    co_await container.notifier(app::serverControllerProvider).finishServer();
    // The mDNS stack sends its goodbyes from the loop: a moment for them to go.
    QTimer::singleShot(std::chrono::milliseconds(300), QCoreApplication::instance(),
                       &QCoreApplication::quit);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Diagnostics are plain lines: the text alone, without category prefixes.
    qSetMessagePattern(QStringLiteral("%{message}"));

    errors::GuardedApplication<QCoreApplication> application(argc, argv);
    if constexpr (TALLY_QUIET_DIAGNOSTICS) {
        app::quietChattyDiagnostics();
    }
    QCoreApplication::setOrganizationName(QStringLiteral("ordelle"));
    QCoreApplication::setApplicationName(QStringLiteral("tally_server"));

    // The native plug-ins stay registered until the program ends.
    plugin_host::PluginEngine plugins;
    app::registerNativePlugins(plugins, app::nativePlugins(QCoreApplication::applicationDirPath()));

    state::Logger logger;
    state::Container container(&logger);

    // What the server remembers lives in the application's cache directory.
    // Without it the server cannot know its lights: start-up ends here.
    try {
        container.notifier(app::boxManagerProvider)
            .openTallyLightBox(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "tally_server cannot start: %s\n", failure.what());
        return 1;
    }

    // Shortcuts act while another program has the focus. Where the system
    // offers no such hook, the hook says so and the program goes on without.
    const std::unique_ptr<keyboard_hook::KeyboardHook> keyboardHook =
        keyboard_hook::makeKeyboardHook();
    keyboardHook->initialize();

    // The controller brings the message processor, which watches the queue
    // from the start; the server starts its hosts as soon as the network is
    // reported, which happens right away.
    container.read(app::serverControllerProvider);
    container.read(app::serverProvider);
    // There is no window yet to hold the shortcut dispatcher while the server
    // is up; the program holds it itself.
    app::HeadlessShortcuts shortcuts(container, *keyboardHook);

    // Ctrl-C and SIGTERM end the program cleanly: the advertisement is
    // withdrawn and the lights' connections closed, so that no light keeps
    // finding a server that is gone.
    bool finishing = false;
    const std::unique_ptr<termination::TerminationRequest> termination =
        termination::onTerminationRequest([&container, &finishing] {
            if (!finishing) {
                finishing = true;
                errors::spawnGuarded(finishAndQuit(container));
            }
        });

    return QCoreApplication::exec();
}
