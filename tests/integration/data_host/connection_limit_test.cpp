// The connection limit: a handshake is refused once max_connection lights are connected.

#include <memory>
#include <string>
#include <vector>

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/utils/settings.h"
#include "tests/integration/data_host/data_host_fixture.h"

namespace data_host_testing {
namespace {

using ordelle::Json;
using ordelle::TallyProtocols;
using Lights = std::vector<std::unique_ptr<tally_sim::SimulatedLight>>;

class ConnectionLimitTest : public DataHostFixture {
protected:
    Lights connectLights(int count) {
        Lights lights;
        for (int index = 1; index <= count; ++index) {
            lights.push_back(connectLight("L" + std::to_string(index)));
        }
        return lights;
    }

    // Whether a state message sent to the light reaches it.
    bool reaches(tally_sim::SimulatedLight& light) {
        const std::size_t before = light.received().size();
        m_host.sendMessageToClient(
            light.deviceId(),
            messageBytes(light.deviceId(), TallyProtocols::state, Json{{"state", "preview"}}));
        return waitUntil([&] {
            return light.received().size() > before && light.received().back().type() == "state";
        });
    }
};

TEST_F(ConnectionLimitTest, TheFifthLightIsRefusedAndItsLaterBlocksNeverArrive) {
    Lights lights = connectLights(4);
    const auto fifth = connectPeer();
    fifth->write(messageBytes("L5", TallyProtocols::handshake, Json{{"device_id", "L5"}}) +
                 messageBytes("L5", TallyProtocols::pong));
    ASSERT_TRUE(waitUntil([&] { return fifth->isClosed(); }));

    EXPECT_EQ(m_events.refusals(), std::vector<std::int64_t>{4});
    EXPECT_TRUE(m_events.typesFrom("L5", true).empty());
    EXPECT_TRUE(m_events.disconnected().empty());
    for (auto& light : lights) {
        EXPECT_TRUE(reaches(*light)) << light->deviceId();
    }
}

TEST_F(ConnectionLimitTest, ACountedLightThatHandshakesAgainLosesItsOwnConnection) {
    Lights lights = connectLights(4);
    lights[1]->send(
        ordelle::ProtocolData("L2", TallyProtocols::handshake, Json{{"device_id", "L2"}}));
    ASSERT_TRUE(waitUntil([&] { return !lights[1]->isConnected(); }));

    EXPECT_EQ(m_events.refusals(), std::vector<std::int64_t>{4});
    EXPECT_EQ(m_events.disconnected(), std::vector<std::string>{"L2"});
    EXPECT_EQ(m_events.typesFrom("L2"), std::vector<std::string>{"handshake"});
    for (int index : {0, 2, 3}) {
        EXPECT_TRUE(reaches(*lights[index])) << lights[index]->deviceId();
    }
}

// The limit comes from the settings file and is read again at every handshake.
TEST_F(ConnectionLimitTest, TheLimitIsReadFromTheSettingsAtEachHandshake) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString file = directory.filePath(QStringLiteral("settings.ini"));
    app::DataHost host(
        m_events, m_timings, 0,
        [&file] {
            return app::settings::maxConnection.value(QSettings(file, QSettings::IniFormat));
        },
        connectionSetUnderTest());
    ASSERT_EQ(runToEnd(host.start()), nullptr);
    m_events.setPongHandler([&host](const std::string& lightId) { host.updatePongTime(lightId); });
    const auto connect = [&](const std::string& id) {
        auto light = std::make_unique<tally_sim::SimulatedLight>(id, tally_sim::LightBehaviour{});
        light->connectTo(QStringLiteral("127.0.0.1"), host.port());
        return light;
    };
    {
        QSettings settings(file, QSettings::IniFormat);
        app::settings::maxConnection.setValue(settings, 1);
    }
    const auto first = connect("L1");
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("L1", "handshake"); }));
    const auto second = connect("L2");
    ASSERT_TRUE(waitUntil([&] { return !m_events.refusals().empty(); }));
    EXPECT_EQ(m_events.refusals(), std::vector<std::int64_t>{1});

    {
        QSettings settings(file, QSettings::IniFormat);
        app::settings::maxConnection.setValue(settings, 2);
    }
    const auto third = connect("L3");
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("L3", "handshake"); }));
    EXPECT_EQ(m_events.refusals(), std::vector<std::int64_t>{1});
    EXPECT_FALSE(m_events.hasMessage("L2", "handshake"));
}

TEST(MaxConnectionSetting, ReadsTheStoredNumberOrTheDefault) {
    struct Case {
        const char* what;
        std::optional<QVariant> stored;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, 4},
        {"a number", QVariant(12), 12},
        {"a number written by hand", QVariant(QStringLiteral("7")), 7},
        {"text that is no number", QVariant(QStringLiteral("many")), 4},
        {"an empty text", QVariant(QString()), 4},
    };
    for (const Case& c : cases) {
        QTemporaryDir directory;
        ASSERT_TRUE(directory.isValid());
        QSettings settings(directory.filePath(QStringLiteral("settings.ini")),
                           QSettings::IniFormat);
        if (c.stored) {
            settings.setValue(QStringLiteral("max_connection"), *c.stored);
        }
        EXPECT_EQ(app::settings::maxConnection.value(settings), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace data_host_testing
