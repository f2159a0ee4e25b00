#include "tests/integration/data_host/data_host_fixture.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <QString>
#include <QtGlobal>

#include "ordelle/models/tally_protocol_manager.h"

namespace data_host_testing {

std::size_t pingsReceived(const tally_sim::SimulatedLight& light) {
    return static_cast<std::size_t>(std::ranges::count_if(
        light.received(), [](const auto& message) { return message.type() == "ping"; }));
}

bool wasTold(const tally_sim::SimulatedLight& light, const std::string& state) {
    return std::ranges::any_of(light.received(), [&](const auto& message) {
        return message.type() == "state" && message.body()->at("state") == state;
    });
}

app::DataHost::ConnectionSetFactory connectionSetUnderTest(socket_io::ConnectionLimits limits) {
    const QString backend = qEnvironmentVariable("TALLY_TEST_CONNECTION_SET", "platform");
    if (backend != QStringLiteral("platform") && backend != QStringLiteral("qt")) {
        throw std::invalid_argument("TALLY_TEST_CONNECTION_SET names no connection set: " +
                                    backend.toStdString());
    }
    const auto make = backend == QStringLiteral("qt") ? &socket_io::makeQtConnectionSet
                                                      : &socket_io::makeConnectionSet;
    return [make, limits](socket_io::ConnectionEvents& events) {
        return make(events, limits);
    };
}

app::Timings shortTimings(std::chrono::milliseconds pingInterval,
                          std::chrono::milliseconds unconfirmedConnectionGrace) {
    app::Timings timings;
    timings.pingInterval = pingInterval;
    timings.unconfirmedConnectionGrace = unconfirmedConnectionGrace;
    return timings;
}

QByteArray messageBytes(const std::string& id, ordelle::TallyProtocols type,
                        std::optional<ordelle::Json> body) {
    return ordelle::makeProtocolData(id, type, std::move(body)).toJsonBytes();
}

namespace {

app::Timings withClock(app::Timings timings, const app::Clock* clock) {
    timings.clock = clock;
    return timings;
}

}  // namespace

DataHostFixture::DataHostFixture(app::Timings timings, bool manualClock,
                                 socket_io::ConnectionLimits limits)
    : m_timings(withClock(timings, manualClock ? &m_clock : timings.clock)),
      m_host(
          m_events, m_timings, 0, [this] { return m_maxConnection; },
          connectionSetUnderTest(limits)) {
    m_events.setPongHandler([this](const std::string& lightId) { m_host.updatePongTime(lightId); });
    m_events.setConfirmHandler(
        [this](const std::string& lightId) { m_host.confirmLight(lightId); });
}

namespace {

// The nickname and colours of a handshake's answer and confirmation.
ordelle::Json nicknameAndColors(const std::string& id) {
    return ordelle::Json{{"nickname", id},
                         {"color", {{"preview", 0xFFFFEB3Bu}, {"live", 0xFF4CAF50u}}}};
}

}  // namespace

void DataHostFixture::answerHandshakes() {
    m_events.setAnswer([this](const ordelle::DataMessage& message) {
        if (message.type() == "handshake") {
            m_host.sendMessageToClient(
                message.id(), messageBytes(message.id(), ordelle::TallyProtocols::handshake_ack1,
                                           nicknameAndColors(message.id())));
        }
    });
}

QByteArray DataHostFixture::confirmedHandshake(const std::string& id) {
    return messageBytes(id, ordelle::TallyProtocols::handshake, ordelle::Json{{"device_id", id}}) +
           messageBytes(id, ordelle::TallyProtocols::handshake_ack2, nicknameAndColors(id));
}

void DataHostFixture::SetUp() {
    ASSERT_EQ(runToEnd(m_host.start()), nullptr);
    ASSERT_TRUE(m_host.isRunning());
}

std::unique_ptr<tally_sim::SimulatedLight> DataHostFixture::connectLight(
    const std::string& id, tally_sim::LightBehaviour behaviour) {
    const std::size_t handshakes = m_events.typesFrom(id).size();
    auto light = std::make_unique<tally_sim::SimulatedLight>(id, std::move(behaviour));
    light->connectTo(QStringLiteral("127.0.0.1"), m_host.port());
    EXPECT_TRUE(waitUntil([&] { return m_events.typesFrom(id).size() > handshakes; }))
        << "the handshake of " << id << " did not arrive";
    return light;
}

std::unique_ptr<RawPeer> DataHostFixture::connectPeer() {
    auto peer = std::make_unique<RawPeer>(m_host.port());
    EXPECT_TRUE(peer->waitConnected());
    return peer;
}

}  // namespace data_host_testing
