// A light's whole road through the data host: handshake, the server's answers, the light's
// confirmations, with the test playing the message processor.

#include <string>
#include <vector>

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include "ordelle/models/color.h"
#include "tests/integration/data_host/data_host_fixture.h"

namespace data_host_testing {
namespace {

using ordelle::Json;
using ordelle::TallyProtocols;
using Types = std::vector<std::string>;

const Json defaultColors = {{"preview", ordelle::defaultPreviewColor},
                            {"live", ordelle::defaultLiveColor}};

// No pings on the road: every message the light sends is one of the road.
class LightRoadTest : public DataHostFixture {
protected:
    LightRoadTest()
        : DataHostFixture(shortTimings(std::chrono::minutes(1), std::chrono::minutes(1))) {}

    void send(const std::string& id, TallyProtocols type, Json body) {
        m_host.sendMessageToClient(id, messageBytes(id, type, std::move(body)));
    }

    std::vector<QString> m_reports;
};

TEST_F(LightRoadTest, HandshakeAnswersAndStateReachTheLightAndBack) {
    m_events.setAnswer([this](const ordelle::DataMessage& message) {
        if (message.type() == "handshake") {
            send(message.id(), TallyProtocols::handshake_ack1,
                 {{"nickname", "카메라 1"}, {"color", defaultColors}});
        } else if (message.type() == "handshake_ack2") {
            send(message.id(), TallyProtocols::state, {{"state", "preview"}});
        }
    });
    tally_sim::SimulatedLight light("A1", {});
    QObject::connect(&light, &tally_sim::SimulatedLight::report,
                     [this](const QString& line) { m_reports.push_back(line); });
    light.connectTo(QStringLiteral("127.0.0.1"), m_host.port());

    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("A1", "state_ack"); }));
    EXPECT_EQ(m_events.typesFrom("A1"), (Types{"handshake", "handshake_ack2", "state_ack"}));
    const auto& messages = m_events.messages();
    const auto confirmation = std::ranges::find_if(
        messages, [](const auto& message) { return message.type() == "handshake_ack2"; });
    EXPECT_EQ(confirmation->body()->at("nickname"), "카메라 1");
    EXPECT_EQ(confirmation->body()->at("color"), defaultColors);
    EXPECT_EQ(messages.back().body()->at("state"), "preview");

    Types told;
    for (const auto& message : light.received()) {
        if (message.type() != "ping") {
            told.push_back(message.type());
        }
    }
    EXPECT_EQ(told, (Types{"handshake_ack1", "state"}));
    EXPECT_EQ(m_reports, (std::vector<QString>{
                             "A1 connected",
                             "A1 nickname 카메라 1, preview 0xffffeb3b, live 0xff4caf50",
                             "A1 state preview",
                         }));
    EXPECT_TRUE(m_events.disconnected().empty());
}

// The command-line simulator with every fault at once: garbage before the handshake, the
// handshake and a Korean renaming each split in two writes, the confirmation joined with a pong.
TEST_F(LightRoadTest, TheSimulatorProgramSurvivesItsOwnFaults) {
    m_events.setAnswer([this](const ordelle::DataMessage& message) {
        if (message.type() == "handshake") {
            send(message.id(), TallyProtocols::handshake_ack1,
                 {{"nickname", "1"}, {"color", defaultColors}});
        } else if (message.type() == "handshake_ack2") {
            send(message.id(), TallyProtocols::state, {{"state", "live"}});
            send(message.id(), TallyProtocols::color,
                 {{"color", {{"preview", 0xFF0000FFu}, {"live", 0xFFFF0000u}}}});
        } else if (message.type() == "nickname") {
            send(message.id(), TallyProtocols::nickname_ack,
                 {{"nickname", message.body()->at("nickname")}});
            send(message.id(), TallyProtocols::nickname, {{"nickname", "무대 2"}});
        }
    });
    QProcess simulator;
    simulator.start(
        QStringLiteral(TALLY_LIGHT_SIM),
        {"--host", "127.0.0.1", "--port", QString::number(m_host.port()), "--id", "CLI1",
         "--duration", "3", "--garbage", "--split", "--join", "--rename", "카메라 1"});
    ASSERT_TRUE(simulator.waitForStarted());

    ASSERT_TRUE(waitUntil([&] { return simulator.state() == QProcess::NotRunning; }));
    EXPECT_EQ(simulator.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(simulator.exitCode(), 0);
    EXPECT_EQ(m_events.typesFrom("CLI1", true),
              (Types{"handshake", "handshake_ack2", "pong", "nickname", "state_ack", "color_ack",
                     "nickname_ack"}));
    const auto renaming = std::ranges::find_if(
        m_events.messages(), [](const auto& message) { return message.type() == "nickname"; });
    EXPECT_EQ(renaming->body()->at("nickname"), "카메라 1");
    ASSERT_TRUE(waitUntil([&] { return !m_events.disconnected().empty(); }));
    EXPECT_EQ(m_events.disconnected(), Types{"CLI1"});

    const QStringList lines =
        QString::fromUtf8(simulator.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines, (QStringList{
                         "CLI1 connected",
                         "CLI1 nickname 1, preview 0xffffeb3b, live 0xff4caf50",
                         "CLI1 state live",
                         "CLI1 color preview 0xff0000ff, live 0xffff0000",
                         "CLI1 renamed 카메라 1",
                         "CLI1 nickname 무대 2",
                     }));
}

}  // namespace
}  // namespace data_host_testing
