#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <QByteArray>

#include <gtest/gtest.h>

#include "app/models/timings.h"
#include "app/providers/data_host.h"
#include "ordelle/models/json.h"
#include "platform/socket_io/connection_set.h"
#include "tests/integration/data_host/raw_peer.h"
#include "tests/integration/data_host/recording_events.h"
#include "tests/integration/data_host/wait.h"
#include "tests/support/manual_clock.h"
#include "tests/support/task_outcome.h"
#include "tools/tally_light_sim/simulated_light.h"

namespace data_host_testing {

// The product's timings with the ping and the grace time made short.
app::Timings shortTimings(std::chrono::milliseconds pingInterval,
                          std::chrono::milliseconds unconfirmedConnectionGrace);

using testing_support::runToEnd;

// The bytes of a message as a light or the server writes it.
QByteArray messageBytes(const std::string& id, ordelle::TallyProtocols type,
                        std::optional<ordelle::Json> body = std::nullopt);

// The connection set the data host tests run on: the platform's own (epoll on Linux) unless the
// environment names another with TALLY_TEST_CONNECTION_SET ("platform" or "qt"), so that CTest
// runs the same tests on each backend.
app::DataHost::ConnectionSetFactory connectionSetUnderTest(socket_io::ConnectionLimits limits = {});

// How many pings the light has been sent.
std::size_t pingsReceived(const tally_sim::SimulatedLight& light);

// Whether the light has been sent a "state" message with this state.
bool wasTold(const tally_sim::SimulatedLight& light, const std::string& state);

// A data host on a free port of 127.0.0.1 with the rest of the server recorded. Its clock stands
// still until a test moves it (its timers still run on the event loop), unless the test asks for
// the machine's clock.
class DataHostFixture : public ::testing::Test {
protected:
    static constexpr std::chrono::milliseconds defaultPingInterval{400};

    DataHostFixture()
        : DataHostFixture(shortTimings(defaultPingInterval, std::chrono::seconds(30))) {}
    explicit DataHostFixture(app::Timings timings, bool manualClock = true,
                             socket_io::ConnectionLimits limits = {});

    void SetUp() override;

    // A simulated light that has connected and whose handshake reached the rest of the server.
    std::unique_ptr<tally_sim::SimulatedLight> connectLight(
        const std::string& id, tally_sim::LightBehaviour behaviour = {});
    std::unique_ptr<RawPeer> connectPeer();
    // Plays the message processor for handshakes: each is answered with "handshake_ack1", so that
    // simulated lights confirm, and their connections leave the places of unconfirmed ones.
    void answerHandshakes();
    // What a light writes from its handshake to its confirmation, for a raw peer to play one.
    static QByteArray confirmedHandshake(const std::string& id);

    testing_support::ManualClock m_clock;
    const app::Timings m_timings;
    RecordingEvents m_events;
    std::int64_t m_maxConnection = 4;
    app::DataHost m_host;
};

}  // namespace data_host_testing
