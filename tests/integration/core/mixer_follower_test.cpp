#include "app/controllers/mixer_follower.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/providers/followed_mixer_inputs_provider.h"
#include "app/providers/mixers_provider.h"
#include "platform/secrets/fake_secret_store.h"
#include "tests/integration/core/core_fixture.h"
#include "tests/support/scripted_mixer.h"

namespace app::testing_core {
namespace {

using mixers::MixerSource;
using mixers::MixerSources;
using ordelle::DeviceState;
using Sent = std::vector<std::pair<std::string, std::string>>;
using testing_support::ScriptedMixer;

MixerSource source(const char* key, bool onAir, bool onPreview) {
    return {.key = QString::fromLatin1(key),
            .title = QString::fromLatin1(key),
            .onAir = onAir,
            .onPreview = onPreview};
}

std::pair<std::string, std::string> stateSent(const std::string& id, const std::string& state) {
    return {id, R"({"id":")" + id + R"(","type":"state","body":{"state":")" + state + R"("}})"};
}

// Lights A, B and C, connected; one vMix mixer, followed, whose inputs 1, 2 and 3 are the cameras
// of A, B and C; C also follows input 4, a picture-in-picture.
class MixerFollowing : public CoreFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_settingsDirectory.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_settingsDirectory.path());
        CoreFixture::SetUp();
        container().read(mixerFollowerProvider);
        for (const std::string id : {"A", "B", "C"}) {
            connect(id);
        }
        mixerId = mixers().add({.kind = MixerKind::vmix, .host = "198.18.0.9", .port = 8099}, {});
        followed().set("A", {{mixerId, "1"}});
        followed().set("B", {{mixerId, "2"}});
        followed().set("C", {{mixerId, "3"}, {mixerId, "4"}});
        forgetWhatWasSent();
    }

    void overrideProviders(state::Container& container) override {
        container.overrideWith(mixersProvider, [this](state::Ref& ref) {
            return std::make_unique<Mixers>(
                ref, MixerEnvironment{
                         .makeInput =
                             [this](const MixerConnection&, const QString& password) {
                                 passwords.push_back(password);
                                 auto input = std::make_unique<ScriptedMixer>();
                                 mixer = input.get();
                                 return input;
                             },
                         .secrets = std::make_unique<secrets::FakeSecretStore>(),
                     });
        });
    }

    Mixers& mixers() { return container().notifier(mixersProvider); }
    FollowedMixerInputs& followed() { return container().notifier(followedMixerInputsProvider); }

    void expectStates(DeviceState a, DeviceState b, DeviceState c) {
        EXPECT_EQ(stateOf("A"), a);
        EXPECT_EQ(stateOf("B"), b);
        EXPECT_EQ(stateOf("C"), c);
    }

    QTemporaryDir m_settingsDirectory;
    ScriptedMixer* mixer = nullptr;
    QString mixerId;
    std::vector<QString> passwords;
};

TEST_F(MixerFollowing, LightsMirrorTheMixerAndThoseLeavingAirAreToldFirst) {
    mixer->say({source("1", true, false), source("2", false, true), source("3", false, false),
                source("4", false, false)});
    expectStates(DeviceState::live, DeviceState::preview, DeviceState::inactive);

    forgetWhatWasSent();
    // The cut: input 2 on air, 1 on preview.
    mixer->say({source("1", false, true), source("2", true, false), source("3", false, false),
                source("4", false, false)});
    expectStates(DeviceState::preview, DeviceState::live, DeviceState::inactive);
    EXPECT_EQ(lights().sent, (Sent{stateSent("A", "preview"), stateSent("B", "live")}));
}

TEST_F(MixerFollowing, ALightIsLiveWhenAnyOfItsInputsIsAndSeveralMayBeLiveAtOnce) {
    mixer->say({source("1", true, false), source("2", false, false), source("3", false, true),
                source("4", true, false)});
    expectStates(DeviceState::live, DeviceState::inactive, DeviceState::live);
    EXPECT_EQ(registry().liveTallyLightIds().size(), 2U);
}

TEST_F(MixerFollowing, TheOperatorsClickHoldsUntilTheMixersNextChange) {
    mixer->say({source("1", true, false), source("2", false, false), source("3", false, false)});
    controller().setLive("B", true);
    expectStates(DeviceState::inactive, DeviceState::live, DeviceState::inactive);

    mixer->say({source("1", true, false), source("2", false, false), source("3", false, true)});
    expectStates(DeviceState::live, DeviceState::inactive, DeviceState::preview);
}

TEST_F(MixerFollowing, WithFollowOffTheMixerDrivesNothingUntilItIsOnAgain) {
    mixers().setFollow(mixerId, false);
    mixer->say({source("1", true, false), source("2", false, true), source("3", false, false)});
    expectStates(DeviceState::inactive, DeviceState::inactive, DeviceState::inactive);
    EXPECT_TRUE(lights().sent.empty());

    mixers().setFollow(mixerId, true);
    expectStates(DeviceState::live, DeviceState::preview, DeviceState::inactive);
}

TEST_F(MixerFollowing, ALightThatComesBackTakesWhatTheMixerSaysMeanwhile) {
    mixer->say({source("1", false, false), source("2", false, false), source("3", false, false)});
    controller().setDisconnected("A");
    mixer->say({source("1", true, false), source("2", false, false), source("3", false, false)});
    EXPECT_EQ(stateOf("A"), DeviceState::disconnected);

    forgetWhatWasSent();
    connect("A");
    EXPECT_EQ(stateOf("A"), DeviceState::live);
    ASSERT_FALSE(lights().sent.empty());
    EXPECT_EQ(lights().sent.back(), stateSent("A", "live"));
}

TEST_F(MixerFollowing, ALightTakesItsInputsStateAsSoonAsItFollowsThem) {
    mixer->say({source("1", false, false), source("2", false, false), source("3", false, false),
                source("5", true, false)});
    followed().set("B", {{mixerId, "5"}});
    EXPECT_EQ(stateOf("B"), DeviceState::live);
}

TEST_F(MixerFollowing, ALightWhoseInputsTheMixerDoesNotKnowIsLeftToTheOperator) {
    controller().setLive("C", true);
    mixer->say({source("1", true, false)});
    expectStates(DeviceState::live, DeviceState::inactive, DeviceState::live);
}

TEST_F(MixerFollowing, RemovingAMixerForgetsWhatFollowedItAndItsMappingSurvivesARestart) {
    followed().set("A", {{mixerId, "1"}, {mixerId, "7"}});
    restart();
    EXPECT_EQ(container().notifier(followedMixerInputsProvider).of("A"),
              (FollowedInputs{{mixerId, "1"}, {mixerId, "7"}}));
    // The connections are in the settings file.
    ASSERT_EQ(container().notifier(mixersProvider).connections().size(), 1U);

    container().notifier(mixersProvider).remove(mixerId);
    EXPECT_TRUE(container().notifier(followedMixerInputsProvider).of("A").empty());
    EXPECT_TRUE(container().notifier(followedMixerInputsProvider).all().empty());
}

}  // namespace
}  // namespace app::testing_core
