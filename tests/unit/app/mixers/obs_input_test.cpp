#include "app/mixers/obs_input.h"

#include <chrono>
#include <memory>

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/support/captured_messages.h"
#include "tests/unit/app/mixers/fake_obs.h"

namespace app::mixers {
namespace {

using std::chrono::milliseconds;
using testing::FakeItem;
using testing::FakeObs;
using testing::FakeObsModel;

// Generous, so that a sanitizer build on a busy machine still passes; a test never waits it out
// unless it fails.
constexpr int patience = 15'000;

template <class Condition>
bool waitUntil(Condition condition) {
    return QTest::qWaitFor(condition, patience);
}

// Inputs Cam 1, Cam 2, Cam 3, Logo and Mic; "Wide" shows Cam 1 and Mic and hides Cam 2,
// "Close" shows Cam 2, "Show" shows Cam 1, the nested scene "Graphics" (Logo) and the group
// "Cams" (Cam 3). The program is Wide, the preview Close, studio mode off.
FakeObsModel studio() {
    FakeObsModel model;
    model.inputs = {u"Cam 1"_qs, u"Cam 2"_qs, u"Cam 3"_qs, u"Logo"_qs, u"Mic"_qs};
    model.scenes[u"Wide"_qs] = {{u"Cam 1"_qs}, {u"Cam 2"_qs, false}, {u"Mic"_qs}};
    model.scenes[u"Close"_qs] = {{u"Cam 2"_qs}};
    model.scenes[u"Show"_qs] = {{u"Cam 1"_qs},
                                {u"Graphics"_qs, true, obs::ItemKind::scene},
                                {u"Cams"_qs, true, obs::ItemKind::group}};
    model.scenes[u"Graphics"_qs] = {{u"Logo"_qs}};
    model.scenes[u"Cams"_qs] = {{u"Cam 3"_qs}};
    model.groups = {u"Cams"_qs};
    model.program = u"Wide"_qs;
    model.preview = u"Close"_qs;
    return model;
}

Timings shortTimings() {
    Timings timings;
    timings.mixerRetryFirst = milliseconds(20);
    timings.mixerRetryLongest = milliseconds(100);
    return timings;
}

// Each source as "name air", "name preview", "name air+preview" or "name off".
std::vector<std::string> tallyOf(const MixerSources& sources) {
    std::vector<std::string> tally;
    for (const MixerSource& source : sources) {
        const char* state = source.onAir && source.onPreview ? " air+preview"
                            : source.onAir                   ? " air"
                            : source.onPreview               ? " preview"
                                                             : " off";
        tally.push_back(source.key.toStdString() + state);
    }
    return tally;
}

class ObsInputTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_obs->listen()); }

    void startInput(const QString& password = {}, Timings timings = shortTimings()) {
        m_input = std::make_unique<ObsInput>(u"127.0.0.1"_qs, m_obs->port(), password, timings);
        m_input->start();
    }
    std::vector<std::string> tally() const { return tallyOf(m_input->sources()); }
    bool tallyBecomes(const std::vector<std::string>& expected) {
        return waitUntil([&] { return tally() == expected; });
    }
    bool statusBecomes(MixerStatus status) {
        return waitUntil([&] { return m_input->status() == status; });
    }
    void startConnected() {
        startInput();
        ASSERT_TRUE(statusBecomes(MixerStatus::connected));
    }

    std::unique_ptr<FakeObs> m_obs = std::make_unique<FakeObs>(studio());
    std::unique_ptr<ObsInput> m_input;
};

const std::vector<std::string> wideOnAir = {"Cam 1 air", "Cam 2 off", "Cam 3 off", "Logo off",
                                            "Mic air"};

TEST_F(ObsInputTest, TheInputsAreTheSourcesAndTheProgramSceneIsOnAir) {
    startInput();
    EXPECT_EQ(m_input->status(), MixerStatus::waiting);
    ASSERT_TRUE(statusBecomes(MixerStatus::connected));
    EXPECT_EQ(tally(), wideOnAir);
    EXPECT_EQ(m_input->sources().front().title, u"Cam 1"_qs);
    EXPECT_TRUE(m_input->problem().empty());

    m_obs->setProgram(u"Close"_qs);
    EXPECT_TRUE(tallyBecomes({"Cam 1 off", "Cam 2 air", "Cam 3 off", "Logo off", "Mic off"}))
        << ::testing::PrintToString(tally());
}

TEST_F(ObsInputTest, NestedScenesAndGroupsShowTheirInputsWhileShown) {
    m_obs = std::make_unique<FakeObs>([] {
        FakeObsModel model = studio();
        model.program = u"Show"_qs;
        return model;
    }());
    ASSERT_TRUE(m_obs->listen());
    startConnected();
    EXPECT_EQ(tally(), (std::vector<std::string>{"Cam 1 air", "Cam 2 off", "Cam 3 air", "Logo air",
                                                 "Mic off"}));

    m_obs->setShown(u"Show"_qs, u"Graphics"_qs, false);
    EXPECT_TRUE(tallyBecomes({"Cam 1 air", "Cam 2 off", "Cam 3 air", "Logo off", "Mic off"}))
        << ::testing::PrintToString(tally());
    m_obs->setShown(u"Cams"_qs, u"Cam 3"_qs, false);
    EXPECT_TRUE(tallyBecomes({"Cam 1 air", "Cam 2 off", "Cam 3 off", "Logo off", "Mic off"}))
        << ::testing::PrintToString(tally());
    m_obs->setShown(u"Show"_qs, u"Graphics"_qs, true);
    EXPECT_TRUE(tallyBecomes({"Cam 1 air", "Cam 2 off", "Cam 3 off", "Logo air", "Mic off"}))
        << ::testing::PrintToString(tally());
}

TEST_F(ObsInputTest, AnItemHiddenAndShownAgainFollows) {
    startConnected();
    m_obs->setShown(u"Wide"_qs, u"Cam 1"_qs, false);
    EXPECT_TRUE(tallyBecomes({"Cam 1 off", "Cam 2 off", "Cam 3 off", "Logo off", "Mic air"}))
        << ::testing::PrintToString(tally());
    m_obs->setShown(u"Wide"_qs, u"Cam 2"_qs, true);
    m_obs->setShown(u"Wide"_qs, u"Cam 1"_qs, true);
    EXPECT_TRUE(tallyBecomes({"Cam 1 air", "Cam 2 air", "Cam 3 off", "Logo off", "Mic air"}))
        << ::testing::PrintToString(tally());
}

TEST_F(ObsInputTest, ThePreviewSceneIsOnPreviewOnlyInStudioMode) {
    startConnected();
    m_obs->setStudioMode(true);
    EXPECT_TRUE(tallyBecomes({"Cam 1 air", "Cam 2 preview", "Cam 3 off", "Logo off", "Mic air"}))
        << ::testing::PrintToString(tally());
    m_obs->setPreview(u"Show"_qs);
    EXPECT_TRUE(tallyBecomes(
        {"Cam 1 air+preview", "Cam 2 off", "Cam 3 preview", "Logo preview", "Mic air"}))
        << ::testing::PrintToString(tally());
    // A cut: the preview goes to the program and the program to the preview.
    m_obs->setProgram(u"Show"_qs);
    m_obs->setPreview(u"Wide"_qs);
    EXPECT_TRUE(
        tallyBecomes({"Cam 1 air+preview", "Cam 2 off", "Cam 3 air", "Logo air", "Mic preview"}))
        << ::testing::PrintToString(tally());
    m_obs->setStudioMode(false);
    EXPECT_TRUE(tallyBecomes({"Cam 1 air", "Cam 2 off", "Cam 3 air", "Logo air", "Mic off"}))
        << ::testing::PrintToString(tally());
}

TEST_F(ObsInputTest, StudioModeOnAtTheStartShowsThePreview) {
    m_obs = std::make_unique<FakeObs>([] {
        FakeObsModel model = studio();
        model.studioMode = true;
        return model;
    }());
    ASSERT_TRUE(m_obs->listen());
    startConnected();
    EXPECT_EQ(tally(), (std::vector<std::string>{"Cam 1 air", "Cam 2 preview", "Cam 3 off",
                                                 "Logo off", "Mic air"}));
}

TEST_F(ObsInputTest, ScenesBeyondTheFollowedAreLeftOutWithAStandingProblem) {
    m_obs = std::make_unique<FakeObs>([] {
        FakeObsModel model = studio();
        std::vector<FakeItem>& wall = model.scenes[u"Wall"_qs];
        for (std::size_t index = 0; index < ObsScenes::maxScenes + 8; ++index) {
            const QString scene = u"Corner "_qs + QString::number(index);
            wall.push_back({scene, true, obs::ItemKind::scene});
            model.scenes[scene] = {{u"Cam 1"_qs}};
        }
        model.program = u"Wall"_qs;
        return model;
    }());
    ASSERT_TRUE(m_obs->listen());
    startConnected();
    EXPECT_EQ(m_input->problem().key, "text_mixer_err_obs_too_many_scenes_1");
    EXPECT_EQ(tally().front(), "Cam 1 air");
    m_obs->setProgram(u"Wide"_qs);
    EXPECT_TRUE(waitUntil([&] { return m_input->problem().empty(); }));
    EXPECT_EQ(tally(), wideOnAir);
}

TEST_F(ObsInputTest, NewAndRenamedInputsAreFollowed) {
    startConnected();
    m_obs->renameInput(u"Cam 1"_qs, u"Camera 1"_qs);
    EXPECT_TRUE(tallyBecomes({"Camera 1 air", "Cam 2 off", "Cam 3 off", "Logo off", "Mic air"}))
        << ::testing::PrintToString(tally());
    m_obs->addInput(u"Cam 4"_qs);
    EXPECT_TRUE(tallyBecomes(
        {"Camera 1 air", "Cam 2 off", "Cam 3 off", "Logo off", "Mic air", "Cam 4 off"}))
        << ::testing::PrintToString(tally());
}

TEST_F(ObsInputTest, PasswordsAreCheckedAsOBSDoes) {
    struct Case {
        QString obsPassword;
        QString inputPassword;
        MixerStatus status;
        std::string problem;
    };
    const Case cases[] = {
        {u"s3cr3t-pa55"_qs, u"s3cr3t-pa55"_qs, MixerStatus::connected, ""},
        {QString(), u"unasked"_qs, MixerStatus::connected, ""},
        {u"s3cr3t-pa55"_qs, u"s3cr3t-wr0ng"_qs, MixerStatus::failed,
         "text_mixer_err_obs_wrong_password"},
        {u"s3cr3t-pa55"_qs, QString(), MixerStatus::failed, "text_mixer_err_obs_password_needed"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.problem);
        const testing_support::CapturedMessages log;
        m_obs = std::make_unique<FakeObs>(studio(), each.obsPassword);
        ASSERT_TRUE(m_obs->listen());
        startInput(each.inputPassword);
        ASSERT_TRUE(statusBecomes(each.status));
        EXPECT_EQ(m_input->problem().key, each.problem);
        if (each.status == MixerStatus::failed) {
            // Tried again, and refused again, without a word of the password.
            EXPECT_TRUE(waitUntil([&] { return m_obs->connections() >= 3; }));
            EXPECT_EQ(m_obs->identified(), 0);
            EXPECT_EQ(m_input->status(), MixerStatus::failed);
            EXPECT_EQ(m_input->problem().key, each.problem);
            EXPECT_FALSE(problemText(m_input->problem()).contains(u"s3cr3t"));
            EXPECT_FALSE(log.lines().join(u'\n').contains(u"s3cr3t"))
                << log.lines().join(u'\n').toStdString();
        } else {
            EXPECT_EQ(tally(), wideOnAir);
        }
    }
}

TEST_F(ObsInputTest, OBSGoneAndBackIsFollowedAgainAndTheTallyKeptMeanwhile) {
    startConnected();
    const quint16 port = m_obs->port();
    m_obs->goAway();
    ASSERT_TRUE(statusBecomes(MixerStatus::failed));
    EXPECT_EQ(m_input->problem().key, "text_mixer_err_obs_closed_1");
    EXPECT_EQ(tally(), wideOnAir);
    // The retries find nobody for a while: the tally stays, and so does the failure.
    EXPECT_TRUE(
        waitUntil([&] { return m_input->problem().key == "text_mixer_err_obs_unreachable_1"; }));
    EXPECT_EQ(m_input->status(), MixerStatus::failed);
    EXPECT_EQ(tally(), wideOnAir);

    m_obs = std::make_unique<FakeObs>([] {
        FakeObsModel model = studio();
        model.program = u"Close"_qs;
        return model;
    }());
    ASSERT_TRUE(m_obs->listen(port));
    EXPECT_TRUE(statusBecomes(MixerStatus::connected));
    EXPECT_TRUE(m_input->problem().empty());
    EXPECT_EQ(tally(), (std::vector<std::string>{"Cam 1 off", "Cam 2 air", "Cam 3 off", "Logo off",
                                                 "Mic off"}));
}

TEST_F(ObsInputTest, UnreadableMessagesAreRefusedAndTheRestStillFollowed) {
    struct Case {
        QString text;
        std::string problem;
    };
    const Case cases[] = {
        {u"{\"op\": 5, \"d\": "_qs, "text_mixer_err_obs_unreadable_1"},
        {u"[5]"_qs, "text_mixer_err_obs_unreadable_1"},
        {u"{\"op\":\"5\",\"d\":{}}"_qs, "text_mixer_err_obs_unreadable_1"},
        {u"{\"op\":7,\"d\":{\"requestType\":\"GetInputList\",\"requestId\":\"1\"}}"_qs,
         "text_mixer_err_obs_unreadable_1"},
        {u"{\"op\":5,\"d\":{\"eventType\":\"SceneItemEnableStateChanged\",\"eventData\":"
         "{\"sceneName\":\"Wide\",\"sceneItemId\":1,\"sceneItemEnabled\":\"no\"}}}"_qs,
         "text_mixer_err_obs_malformed_1"},
        {u"{\"op\":5,\"d\":{\"eventType\":\"CurrentProgramSceneChanged\",\"eventData\":{}}}"_qs,
         "text_mixer_err_obs_malformed_1"},
    };
    startConnected();
    bool shown = false;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text.toStdString());
        m_obs->sendRaw(each.text);
        ASSERT_TRUE(waitUntil([&] { return m_input->problem().key == each.problem; }));
        EXPECT_EQ(m_input->status(), MixerStatus::connected);
        EXPECT_EQ(tally().front(), "Cam 1 air");
        // The next change is still followed, and the good message clears the problem.
        shown = !shown;
        m_obs->setShown(u"Wide"_qs, u"Cam 2"_qs, shown);
        EXPECT_TRUE(
            waitUntil([&] { return tally().at(1) == (shown ? "Cam 2 air" : "Cam 2 off"); }));
        EXPECT_TRUE(m_input->problem().empty());
    }
    EXPECT_EQ(m_obs->connections(), 1);
}

TEST_F(ObsInputTest, AnOversizedMessageDropsTheConnectionWhichIsOpenedAgain) {
    startConnected();
    m_obs->sendRaw(QString(obs::maxMessageSize + 1, u' '));
    ASSERT_TRUE(
        waitUntil([&] { return m_input->problem().key == "text_mixer_err_obs_too_large_1"; }));
    EXPECT_EQ(m_input->status(), MixerStatus::failed);
    EXPECT_EQ(tally(), wideOnAir);
    EXPECT_TRUE(statusBecomes(MixerStatus::connected));
    EXPECT_EQ(m_obs->identified(), 2);
}

TEST_F(ObsInputTest, APeerThatNeverAnswersIsTakenForLost) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    Timings timings = shortTimings();
    timings.pingInterval = milliseconds(100);
    m_input = std::make_unique<ObsInput>(u"127.0.0.1"_qs, silent.serverPort(), QString(), timings);
    m_input->start();
    ASSERT_TRUE(statusBecomes(MixerStatus::failed));
    EXPECT_EQ(m_input->problem().key, "text_mixer_err_obs_silent_1");
    EXPECT_EQ(m_input->problem().detail, "127.0.0.1:" + std::to_string(silent.serverPort()));
}

TEST_F(ObsInputTest, NobodyListeningIsUnreachableAndStopEndsTheRetries) {
    const quint16 port = m_obs->port();
    m_obs.reset();
    m_input = std::make_unique<ObsInput>(u"127.0.0.1"_qs, port, QString(), shortTimings());
    m_input->start();
    ASSERT_TRUE(statusBecomes(MixerStatus::failed));
    EXPECT_EQ(m_input->problem().key, "text_mixer_err_obs_unreachable_1");

    m_input->stop();
    EXPECT_EQ(m_input->status(), MixerStatus::stopped);
    m_obs = std::make_unique<FakeObs>(studio());
    ASSERT_TRUE(m_obs->listen(port));
    QTest::qWait(300);
    EXPECT_EQ(m_obs->connections(), 0);
    EXPECT_EQ(m_input->status(), MixerStatus::stopped);
}

}  // namespace
}  // namespace app::mixers
