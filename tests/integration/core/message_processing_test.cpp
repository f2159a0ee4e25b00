#include <regex>
#include <utility>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "tests/integration/core/core_fixture.h"
#include "tests/support/captured_messages.h"

namespace app::testing_core {
namespace {

using ordelle::DeviceState;
using Sent = std::vector<std::pair<std::string, std::string>>;

const std::string defaultColors = R"("color":{"preview":4294961979,"live":4283215696})";

// A log line of a handled message: "[<direction> <time stamp>] <nickname> <description>".
std::string messageLine(const std::string& type, const std::string& direction,
                        const std::string& nickname, const std::string& description) {
    return type + ": \\[" + direction + " \\d{4,}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\] " +
           nickname + " " + description;
}

void expectLines(const std::vector<std::string>& lines, const std::vector<std::string>& patterns) {
    ASSERT_EQ(lines.size(), patterns.size()) << ::testing::PrintToString(lines);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        EXPECT_TRUE(std::regex_match(lines[index], std::regex(patterns[index])))
            << lines[index] << "\n does not match \n"
            << patterns[index];
    }
}

using MessageProcessing = CoreFixture;

TEST_F(MessageProcessing, FirstLightEverIsRegisteredAnsweredAndConfirmed) {
    receive(R"({"id":"","type":"handshake","body":{"device_id":"A1"}})");
    EXPECT_EQ(lights().sent,
              (Sent{{"A1", R"({"id":"A1","type":"handshake_ack1","body":{"nickname":"0",)" +
                               defaultColors + "}}"}}));
    EXPECT_EQ(
        registry().getTallyLight("A1"),
        ordelle::TallyLight({.id = "A1", .nickname = "0", .deviceState = DeviceState::connecting}));
    EXPECT_TRUE(boxes().getTallyLightMap().empty());
    expectLines(logTexts(), {messageLine("LogType.info", "text_received", "0",
                                         "text_protocol_desc_handshake_1")});

    receive(R"({"id":"A1","type":"handshake_ack2","body":{"nickname":"0",)" + defaultColors + "}}");
    EXPECT_EQ(stateOf("A1"), DeviceState::inactive);
    EXPECT_EQ(boxes().getTallyLightMap().size(), 1U);
    EXPECT_EQ(lights().sent.size(), 1U);
    expectLines(
        logTexts(),
        {messageLine("LogType.info", "text_received", "0", "text_protocol_desc_handshake_1"),
         "LogType.highlight: 0 text_tally_connected",
         messageLine("LogType.info", "text_received", "0", "text_protocol_desc_handshake_ack2")});
}

TEST_F(MessageProcessing, LightsAreNamedByHowManyWereMetBefore) {
    for (const std::string id : {"A", "B", "C"}) {
        connect(id);
    }
    controller().setDisconnected("B");
    connect("D");
    EXPECT_EQ(registry().getNickname("A"), "0");
    EXPECT_EQ(registry().getNickname("B"), "1");
    EXPECT_EQ(registry().getNickname("D"), "3");
    EXPECT_EQ(registry().allIdList(), (std::vector<std::string>{"A", "B", "C", "D"}));
}

// A known light keeps its name and place; a live one stays live until its
// confirmation, which makes it inactive without telling it.
TEST_F(MessageProcessing, KnownLightHandshakingAgainKeepsItsRecordUntilConfirmed) {
    connect("A");
    connect("B");
    controller().setLive("A", true);
    forgetWhatWasSent();

    receive(R"({"id":"A","type":"handshake","body":{"device_id":"A"}})");
    EXPECT_EQ(stateOf("A"), DeviceState::live);
    EXPECT_EQ(registry().allIdList(), (std::vector<std::string>{"A", "B"}));
    receive(R"({"id":"A","type":"handshake_ack2","body":{"nickname":"0","color":{}}})");
    EXPECT_EQ(stateOf("A"), DeviceState::inactive);
    EXPECT_EQ(lights().sent,
              (Sent{{"A", R"({"id":"A","type":"handshake_ack1","body":{"nickname":"0",)" +
                              defaultColors + "}}"}}));
}

TEST_F(MessageProcessing, AnswersWithTheServersValuesAndAppliesOnlyNicknames) {
    connect("A1");
    forgetWhatWasSent();
    struct Case {
        std::string received;
        std::string answer;
    };
    const Case cases[] = {
        {R"({"id":"A1","type":"nickname","body":{"nickname":"Cam 2"}})",
         R"({"id":"A1","type":"nickname_ack","body":{"nickname":"Cam 2"}})"},
        {R"({"id":"A1","type":"color","body":{"color":{"preview":1,"live":2}}})",
         R"({"id":"A1","type":"color","body":{)" + defaultColors + "}}"},
        {R"({"id":"A1","type":"state","body":{"state":"live"}})",
         R"({"id":"A1","type":"state","body":{"state":"inactive"}})"},
    };
    for (const Case& c : cases) {
        forgetWhatWasSent();
        receive(c.received);
        EXPECT_EQ(lights().sent, (Sent{{"A1", c.answer}})) << c.received;
    }
    EXPECT_EQ(registry().getNickname("A1"), "Cam 2");
    EXPECT_EQ(stateOf("A1"), DeviceState::inactive);
    EXPECT_EQ(boxes().getTallyLightMap().at("A1").nickname(), "Cam 2");
}

// Pongs move the pong time and are not logged; acknowledgements are logged
// and change nothing; pings and unknown types are dropped silently.
TEST_F(MessageProcessing, WhatIsLoggedAndWhatIsNot) {
    connect("A1");
    forgetWhatWasSent();
    const std::size_t linesBefore = log().size();
    struct Case {
        std::string received;
        bool logged;
    };
    const Case cases[] = {
        {R"({"id":"A1","type":"pong"})", false},
        {R"({"id":"A1","type":"ping"})", false},
        {R"({"id":"A1","type":"state_ack","body":{"state":"live"}})", true},
        {R"({"id":"A1","type":"color_ack","body":{"color":{}}})", true},
        {R"({"id":"A1","type":"nickname_ack","body":{"nickname":"0"}})", true},
        {R"({"id":"A1","type":"handshake_ack1","body":{"nickname":"0","color":{}}})", true},
    };
    std::size_t expectedLines = linesBefore;
    for (const Case& c : cases) {
        receive(c.received);
        expectedLines += c.logged ? 1 : 0;
        EXPECT_EQ(log().size(), expectedLines) << c.received;
    }
    EXPECT_EQ(lights().pongs, std::vector<std::string>{"A1"});
    EXPECT_TRUE(lights().sent.empty());
    EXPECT_EQ(stateOf("A1"), DeviceState::inactive);
}

TEST_F(MessageProcessing, UnknownLightsGiveErrorLinesAndTheQueueKeepsDraining) {
    connect("A1");
    forgetWhatWasSent();
    const std::size_t linesBefore = log().size();
    receive(R"({"id":"X9","type":"state","body":{"state":"live"}})");
    receive(R"({"id":"X9","type":"color","body":{"color":{}}})");
    receive(R"({"id":"X9","type":"nickname","body":{"nickname":"me"}})");
    receive(R"({"id":"X9","type":"handshake_ack2","body":{"nickname":"me","color":{}}})");
    receive(R"({"id":"A1","type":"pong"})");

    EXPECT_TRUE(lights().sent.empty());
    EXPECT_EQ(lights().pongs, std::vector<std::string>{"A1"});
    const std::vector<std::string> all = logTexts();
    const std::vector<std::string> lines(all.begin() + static_cast<long>(linesBefore), all.end());
    expectLines(
        lines,
        {messageLine("LogType.error", "text_received", "X9", "text_protocol_desc_state"),
         messageLine("LogType.error", "text_received", "X9", "text_protocol_desc_color"),
         messageLine("LogType.error", "text_received", "X9", "text_protocol_desc_nickname"),
         messageLine("LogType.info", "text_received", "X9", "text_protocol_desc_handshake_ack2")});
    EXPECT_FALSE(registry().getTallyLight("X9"));
}

TEST_F(MessageProcessing, AMessageThatFailsIsDroppedAndTheNextOneHandled) {
    testing_support::CapturedMessages captured;
    connect("A1");
    forgetWhatWasSent();
    receive(R"({"id":"A1","type":"nickname","body":{"nickname":42}})");
    receive(R"({"id":"A1","type":"state","body":{"state":"live"}})");
    EXPECT_EQ(captured.startingWith("message dropped: A1: ").size(), 1);
    EXPECT_EQ(lights().sent,
              (Sent{{"A1", R"({"id":"A1","type":"state","body":{"state":"inactive"}})"}}));
    EXPECT_EQ(registry().getNickname("A1"), "0");
}

// The server's own messages reach the light with the registry's value at the
// moment they leave, and are not logged.
TEST_F(MessageProcessing, ServerMessagesCarryTheRegistrysValueAndAreNotLogged) {
    connect("A1");
    const std::size_t linesBefore = log().size();
    forgetWhatWasSent();
    controller().setNickname("A1", "무대 카메라");
    controller().setPreview("A1", true);
    EXPECT_EQ(lights().sent,
              (Sent{{"A1",
                     "{\"id\":\"A1\",\"type\":\"nickname\",\"body\":{\"nickname\":\"\xB9\xAB"
                     "\xB4\xEB \xC4\xAB\xB8\xDE\xB6\xF3\"}}"},
                    {"A1", R"({"id":"A1","type":"state","body":{"state":"preview"}})"}}));
    EXPECT_EQ(log().size(), linesBefore);
}

// A name the lights cannot take still reaches the light, with a question mark for each character
// that cannot go, and the registry keeps what the light shows: a light that is sent nothing keeps
// a name the operator no longer sees.
TEST_F(MessageProcessing, ANicknameOutsideCp949ReachesTheLightWithItsCharactersReplaced) {
    testing_support::CapturedMessages captured;
    connect("A1");
    forgetWhatWasSent();
    controller().setNickname("A1", "Cam \U0001F600");
    EXPECT_EQ(registry().getNickname("A1"), "Cam ?");
    EXPECT_EQ(lights().sent,
              (Sent{{"A1", R"({"id":"A1","type":"nickname","body":{"nickname":"Cam ?"}})"}}));
    EXPECT_TRUE(captured.startingWith("Error occurred: ").empty());
}

// A box written before peers' names were checked can hold a name the lights cannot take. The
// light is still answered at every handshake, also after a restart, so it can connect.
TEST_F(MessageProcessing, ALightWhoseStoredNicknameCannotBeSentIsStillAnswered) {
    connect("A1");
    receive(R"({"id":"A1","type":"nickname","body":{"nickname":"Cam\ud83d\ude00\n1"}})");
    ASSERT_EQ(registry().getNickname("A1"), "Cam\U0001F600\n1");
    restart();
    forgetWhatWasSent();

    receive(R"({"id":"A1","type":"handshake","body":{"device_id":"A1"}})");
    EXPECT_EQ(lights().sent,
              (Sent{{"A1", R"({"id":"A1","type":"handshake_ack1","body":{"nickname":"Cam??1",)" +
                               defaultColors + "}}"}}));
    receive(R"({"id":"A1","type":"handshake_ack2","body":{"nickname":"Cam??1",)" + defaultColors +
            "}}");
    EXPECT_EQ(stateOf("A1"), DeviceState::inactive);
}

// A light turned away at the connection limit is named in the log, which outlasts the toast.
TEST_F(MessageProcessing, ALightRefusedAtTheLimitIsLoggedAndToasted) {
    connect("A1");
    const std::size_t linesBefore = log().size();
    toasts.shown.clear();
    container().notifier(dataMessageControllerProvider).onConnectionRefused("Z9", 4);
    ASSERT_EQ(log().size(), linesBefore + 1);
    EXPECT_EQ(toString(log()[linesBefore]), "LogType.error: Z9: text_err_max_connection_1 4");
    ASSERT_EQ(toasts.shown.size(), 1U);
    EXPECT_EQ(toasts.shown[0].first, "Z9: text_err_max_connection_1 4");
}

// A command made while the processor is still on a light's message (here, as soon as the
// registry reports the light's new name) reaches the light after the answer in hand, with the
// registry's record as it is when it leaves.
TEST_F(MessageProcessing, ACommandMadeDuringAMessageLeavesAfterItsAnswer) {
    connect("A1");
    forgetWhatWasSent();
    QObject reaction;
    bool reacted = false;
    QObject::connect(&registry(), &TallyLights::lightChanged, &reaction,
                     [this, &reacted](const std::string& id) {
                         if (!std::exchange(reacted, true)) {
                             controller().setLive(id, true);
                         }
                     });
    receive(R"({"id":"A1","type":"nickname","body":{"nickname":"Cam 1"}})");
    EXPECT_TRUE(reacted);
    EXPECT_EQ(lights().sent,
              (Sent{{"A1", R"({"id":"A1","type":"nickname_ack","body":{"nickname":"Cam 1"}})"},
                    {"A1", R"({"id":"A1","type":"state","body":{"state":"live"}})"}}));
}

// The lights' traffic and the operator's commands leave the server's value alone: whoever watches
// the server wakes for its phase and for nothing else.
TEST_F(MessageProcessing, PhaseWatchersHearOnlyPhaseChanges) {
    std::vector<ServerState> heard;
    const state::Subscription watcher = container().watch(
        serverProvider,
        [&heard](const state::AsyncValue<ServerState>& next) { heard.push_back(next.value()); });
    connect("A1");
    connect("B2");
    receive(R"({"id":"A1","type":"state","body":{"state":"live"}})");
    receive(R"({"id":"B2","type":"pong"})");
    controller().setPreview("A1", true);
    controller().findPreviewAndMakeItLive();
    controller().setNickname("B2", "Cam 2");
    EXPECT_TRUE(heard.empty());
    // Two handshake answers, the answer to "state", and one message for each command.
    EXPECT_EQ(lights().sent.size(), 6U);

    server().markLoading();
    server().setNetworkState(NetworkState::rebootHosting);
    ASSERT_EQ(heard.size(), 2U);
    EXPECT_EQ(heard.back(), ServerState(NetworkState::rebootHosting));
}

}  // namespace
}  // namespace app::testing_core
