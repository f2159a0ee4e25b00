#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "app/controllers/version_gate.h"
#include "app/providers/config_provider.h"
#include "app/providers/mixers_provider.h"
#include "app/routes/my_app.h"
#include "app/routes/server_window.h"
#include "app/utils/localisation.h"
#include "app/widgets/light_dialogs.h"
#include "app/widgets/toast_overlay.h"
#include "platform/connectivity/fake_connectivity.h"
#include "platform/keyboard_hook/fake_keyboard_hook.h"
#include "platform/secrets/fake_secret_store.h"
#include "tests/integration/core/core_fixture.h"
#include "tests/support/scripted_mixer.h"

namespace app::testing_window {

class RecordingLinkOpener final : public LinkOpener {
public:
    bool openLink(const QUrl& url) override {
        opened.push_back(url);
        return answer;
    }
    std::vector<QUrl> opened;
    bool answer = true;
};

// Dialogs that the test answers: each opening is kept until the test gives its answer.
class RecordingDialogs final : public LightDialogs {
public:
    void askNickname(QWidget*, const std::string& nickname,
                     std::function<void(std::optional<std::string>)> answered) override {
        opened.push_back("nickname " + nickname);
        nicknameAnswer = std::move(answered);
    }
    void pickColor(QWidget*, ColorDialogType type, ordelle::Color initial, ordelle::Color,
                   std::function<void(std::optional<ordelle::Color>)> picked) override {
        opened.push_back(std::string(type == ColorDialogType::live ? "live " : "preview ") +
                         ordelle::colorText(initial));
        colorAnswer = std::move(picked);
    }
    void editPreviewShortcut(QWidget*, const std::string& id,
                             std::function<void()> closed) override {
        opened.push_back("preview shortcut " + id);
        shortcutClosed = std::move(closed);
    }
    void editLiveShortcut(QWidget*, std::function<void()> closed) override {
        opened.push_back("live shortcut");
        shortcutClosed = std::move(closed);
    }
    void askToForget(QWidget*, const std::string& nickname,
                     std::function<void(bool)> answered) override {
        opened.push_back("forget " + nickname);
        forgetAnswer = std::move(answered);
    }

    void pickFollowedInputs(QWidget*, const std::string& nickname, std::vector<InputChoice> choices,
                            std::function<void(std::optional<FollowedInputs>)> picked) override {
        opened.push_back("follows input " + nickname);
        inputChoices = std::move(choices);
        followedAnswer = std::move(picked);
    }

    std::vector<std::string> opened;
    std::vector<InputChoice> inputChoices;
    std::function<void(std::optional<FollowedInputs>)> followedAnswer;
    std::function<void(std::optional<std::string>)> nicknameAnswer;
    std::function<void(std::optional<ordelle::Color>)> colorAnswer;
    std::function<void()> shortcutClosed;
    std::function<void(bool)> forgetAnswer;
};

// The whole core with the program's window over it, drawn offscreen: the lights recorded, the
// keyboard a fake one, the version check without a network, the settings in a temporary folder.
class WindowFixture : public testing_core::CoreFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_settings.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("ordelle"));
        QCoreApplication::setApplicationName(QStringLiteral("tally_server"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        CoreFixture::SetUp();
        container().overrideWith(configProvider, [](state::Ref& ref) {
            return std::make_unique<Config>(ref, [] { return false; });
        });
        timings.shortToast = std::chrono::milliseconds(2'000);
        timings.longToast = std::chrono::milliseconds(5'000);
    }

    void TearDown() override {
        m_app.reset();
        CoreFixture::TearDown();
    }

    // The mixers are scripted by the test: each one made is kept in `mixers`, in the order made.
    void overrideProviders(state::Container& container) override {
        container.overrideWith(mixersProvider, [this](state::Ref& ref) {
            auto secretStore = std::make_unique<secrets::FakeSecretStore>();
            secretStore->failing = secretsFailing;
            return std::make_unique<Mixers>(
                ref, MixerEnvironment{
                         .makeInput =
                             [this](const MixerConnection&, const QString&) {
                                 auto input = std::make_unique<testing_support::ScriptedMixer>();
                                 mixers.push_back(input.get());
                                 return input;
                             },
                         .secrets = std::move(secretStore),
                     });
        });
    }

    MyApp& app() {
        if (!m_app) {
            m_app = std::make_unique<MyApp>(
                container(),
                WindowServices{.keyboardHook = keyboard,
                               .linkOpener = links,
                               .lightDialogs = lightDialogs,
                               .watchConnectivity = connectivity.factory(),
                               .listInterfaces = [this] { return interfaces; },
                               .localisation = localisation},
                timings);
            m_app->show();
        }
        return *m_app;
    }
    ServerWindow& window() { return *app().serverWindow(); }
    void closeApp() { m_app.reset(); }

    // Lets queued calls and deferred deletions run.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    keyboard_hook::FakeKeyboardHook keyboard;
    RecordingLinkOpener links;
    RecordingDialogs dialogs;
    // The dialogs the window opens: the recorded ones, unless a test gives others before it
    // first asks for the window.
    LightDialogs* lightDialogs = &dialogs;
    std::vector<testing_support::ScriptedMixer*> mixers;
    // Set before the container is made: the credential store's answer to every call.
    QString secretsFailing;
    connectivity::FakeConnectivity connectivity;
    Localisation* localisation = nullptr;
    std::vector<NetworkInterfaceAddresses> interfaces{
        {"eth0", {{.text = "198.18.0.1", .ipv4 = true}}}};
    Timings timings;

private:
    QTemporaryDir m_settings;
    std::unique_ptr<MyApp> m_app;
};

}  // namespace app::testing_window
