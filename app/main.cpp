#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QCoroTask>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTimer>

#include "app/controllers/mixer_follower.h"
#include "app/controllers/server_controller.h"
#include "app/controllers/shortcut_editor.h"
#include "app/controllers/start_up.h"
#include "app/providers/server_provider.h"
#include "app/routes/root.h"
#include "app/utils/box_manager.h"
#include "app/utils/diagnostics.h"
#include "app/utils/display_fallback.h"
#include "app/utils/localisation.h"
#include "app/utils/native_plugins.h"
#include "app/utils/translation.h"
#include "app/widgets/desktop_link_opener.h"
#include "app/widgets/gui_application.h"
#include "app/widgets/modal_light_dialogs.h"
#include "platform/error_hook/guarded_task.h"
#include "platform/error_hook/toolkit_error_hook.h"
#include "platform/keyboard_hook/make_keyboard_hook.h"
#include "platform/plugin_host/plugin_engine.h"
#include "platform/socket_io/open_file_limit.h"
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
    // Every light and every peer waiting for its handshake holds a descriptor; the usual soft
    // limit of 1024 is below what the connection limit allows.
    socket_io::raiseOpenFileLimit();

    // The HTTP clients of the program are all made by MyHttpOverrides, the one factory with
    // the program's policy, so nothing can open a connection under another one.
    app::drawOffscreenWithoutDisplay();
    const std::unique_ptr<QCoreApplication> application = app::makeGuiApplication(argc, argv);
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
    std::unique_ptr<app::Localisation> localisation;
    const std::unique_ptr<keyboard_hook::KeyboardHook> keyboardHook =
        keyboard_hook::makeKeyboardHook();
    app::DesktopLinkOpener linkOpener;
    app::ShortcutEditor shortcutEditor(container);
    app::ModalLightDialogs lightDialogs(shortcutEditor);
    std::unique_ptr<QObject> root;

    const std::optional<std::string> failure = app::startUp({
        .initLocalisation = [&] { localisation = std::make_unique<app::Localisation>(); },
        .cacheDirectory =
            [] { return QStandardPaths::writableLocation(QStandardPaths::CacheLocation); },
        // What the server remembers lives there; without it the server cannot know its
        // lights.
        .openBoxes =
            [&](const QString& directory) {
                container.notifier(app::boxManagerProvider).openBoxes(directory);
            },
        // Where the system offers no global hook, the hook says so and the program goes on.
        .initKeyboardHook = [&] { keyboardHook->initialize(); },
        .installErrorHooks = [] { errors::installToolkitErrorHook(); },
        .showRoot =
            [&] {
                // The server makes the message processor along with its data host, and starts
                // its hosts as soon as the network is reported, which happens right away.
                container.read(app::serverControllerProvider);
                container.read(app::serverProvider);
                // The vision mixers are followed from the start, whatever the window shows.
                container.read(app::mixerFollowerProvider);
                root = app::showMyApp(container,
                                      app::WindowServices{.keyboardHook = *keyboardHook,
                                                          .linkOpener = linkOpener,
                                                          .lightDialogs = &lightDialogs,
                                                          .localisation = localisation.get()});
            },
    });
    if (failure) {
        std::fprintf(stderr, "tally_server cannot start: %s\n", failure->c_str());
        // Without a display the line above is all: a message box there would wait for ever.
        if (app::hasDisplay()) {
            app::showStartUpFailure(
                QString::fromStdString(app::tr("text_err_open_boxes_1", {*failure})));
        }
        return 1;
    }

    // Closing the window, Ctrl-C and SIGTERM end the program cleanly: the advertisement is
    // withdrawn and the lights' connections closed, so that no light keeps finding a server
    // that is gone.
    bool finishing = false;
    const auto finish = [&container, &finishing] {
        if (!finishing) {
            finishing = true;
            errors::spawnGuarded(finishAndQuit(container));
        }
    };
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, finish);
    const std::unique_ptr<termination::TerminationRequest> termination =
        termination::onTerminationRequest(finish);

    const int exitCode = QCoreApplication::exec();
    root.reset();
    return exitCode;
}
