#include "app/mixers/tsl_tcp_input.h"

#include <memory>
#include <string>

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include "tests/unit/app/mixers/mixer_sockets.h"
#include "tests/unit/app/mixers/tsl_packets.h"

namespace app::mixers {
namespace {

using namespace mixer_testing;

MixerSources camera(const char* title, bool onAir, bool onPreview) {
    return {{.key = u"0/4"_qs,
             .title = QString::fromLatin1(title),
             .onAir = onAir,
             .onPreview = onPreview}};
}

QByteArray cameraPacket(const char* title, std::uint16_t control) {
    return tsl5Framed(tsl5Packet(0, {tsl5Display(4, control, title)}));
}

class TslTcpInputTest : public ::testing::Test {
protected:
    // A connection to the input from the address, once connected.
    std::unique_ptr<QTcpSocket> connectFrom(const QHostAddress& from) {
        auto connection = std::make_unique<QTcpSocket>();
        EXPECT_TRUE(connection->bind(from, 0));
        connection->connectToHost(listenAddress, m_port);
        EXPECT_TRUE(
            waitUntil([&] { return connection->state() == QAbstractSocket::ConnectedState; }));
        return connection;
    }

    void send(QTcpSocket& connection, const QByteArray& bytes) {
        ASSERT_EQ(connection.write(bytes), bytes.size());
    }

    bool waitForSources(const MixerSources& sources) {
        return waitUntil([&] {
            return m_input.status() == MixerStatus::connected && m_input.sources() == sources;
        });
    }

    quint16 m_port = freeTcpPort();
    TslTcpInput m_input{mixerAddress, m_port, {}, quickRetries()};
};

TEST_F(TslTcpInputTest, ReadsTheMixersPacketsInWhateverPiecesTheyCome) {
    m_input.start();
    ASSERT_EQ(m_input.status(), MixerStatus::waiting);
    const std::unique_ptr<QTcpSocket> mixer = connectFrom(mixerAddress);
    const QByteArray stream = cameraPacket("Cam \xFE", tsl5Control(2, 0, 0)) +
                              cameraPacket("Cam 4", tsl5Control(1, 0, 0));
    send(*mixer, stream.left(7));
    ASSERT_TRUE(waitUntil([&] { return mixer->bytesToWrite() == 0; }));
    send(*mixer, stream.mid(7));
    ASSERT_TRUE(waitForSources(camera("Cam 4", true, false)));
    EXPECT_TRUE(m_input.problem().empty());
}

TEST_F(TslTcpInputTest, AConnectionFromAStrangerIsClosedAndChangesNothing) {
    m_input.start();
    const std::unique_ptr<QTcpSocket> mixer = connectFrom(mixerAddress);
    send(*mixer, cameraPacket("Cam 4", tsl5Control(1, 0, 0)));
    ASSERT_TRUE(waitForSources(camera("Cam 4", true, false)));

    const std::unique_ptr<QTcpSocket> stranger = connectFrom(strangerAddress);
    send(*stranger, cameraPacket("Stolen", tsl5Control(0, 0, 0)));
    ASSERT_TRUE(waitUntil([&] { return stranger->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(m_input.problem(), (MixerProblem{"text_mixer_err_foreign_sender_1", "127.0.0.3"}));
    EXPECT_EQ(m_input.sources(), camera("Cam 4", true, false));
    EXPECT_EQ(m_input.status(), MixerStatus::connected);

    // The mixer's own connection was not disturbed.
    send(*mixer, cameraPacket("Cam 4", tsl5Control(0, 0, 2)));
    EXPECT_TRUE(waitForSources(camera("Cam 4", false, true)));
}

TEST_F(TslTcpInputTest, AMixerThatDisconnectsFailsAndIsFollowedAgainWhenItReconnects) {
    m_input.start();
    std::unique_ptr<QTcpSocket> mixer = connectFrom(mixerAddress);
    send(*mixer, cameraPacket("Cam 4", tsl5Control(1, 0, 0)));
    ASSERT_TRUE(waitForSources(camera("Cam 4", true, false)));

    mixer->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return m_input.status() == MixerStatus::failed; }));
    EXPECT_EQ(m_input.problem(), (MixerProblem{"text_mixer_err_tsl_closed_1", "127.0.0.2"}));
    EXPECT_EQ(m_input.sources(), camera("Cam 4", true, false));

    mixer = connectFrom(mixerAddress);
    ASSERT_TRUE(waitUntil([&] { return m_input.status() == MixerStatus::waiting; }));
    send(*mixer, cameraPacket("Cam 4", tsl5Control(0, 2, 0)));
    EXPECT_TRUE(waitForSources(camera("Cam 4", false, true)));
    EXPECT_TRUE(m_input.problem().empty());
}

TEST_F(TslTcpInputTest, ANewConnectionFromTheMixerReplacesTheOld) {
    m_input.start();
    const std::unique_ptr<QTcpSocket> before = connectFrom(mixerAddress);
    send(*before, cameraPacket("Cam 4", tsl5Control(1, 0, 0)));
    ASSERT_TRUE(waitForSources(camera("Cam 4", true, false)));

    const std::unique_ptr<QTcpSocket> after = connectFrom(mixerAddress);
    ASSERT_TRUE(waitUntil([&] { return before->state() == QAbstractSocket::UnconnectedState; }));
    send(*after, cameraPacket("Cam 4", tsl5Control(2, 0, 0)));
    EXPECT_TRUE(waitForSources(camera("Cam 4", false, true)));
}

TEST_F(TslTcpInputTest, AListenerMayStopTheInputWhileItReads) {
    m_input.start();
    QObject::connect(&m_input, &MixerInput::statusChanged, [this] {
        if (m_input.status() == MixerStatus::connected) {
            m_input.stop();
        }
    });
    const std::unique_ptr<QTcpSocket> mixer = connectFrom(mixerAddress);
    send(*mixer,
         cameraPacket("Cam 4", tsl5Control(1, 0, 0)) + cameraPacket("Cam 4", tsl5Control(2, 0, 0)));
    ASSERT_TRUE(waitUntil([&] { return mixer->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(m_input.status(), MixerStatus::stopped);
    EXPECT_EQ(m_input.sources(), camera("Cam 4", true, false));
}

TEST_F(TslTcpInputTest, APortThatIsTakenFailsAndIsTakenOnceFreed) {
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(listenAddress, m_port));
    m_input.start();
    EXPECT_EQ(m_input.status(), MixerStatus::failed);
    EXPECT_EQ(m_input.problem(),
              (MixerProblem{"text_mixer_err_tsl_port_1", std::to_string(m_port)}));

    holder.close();
    ASSERT_TRUE(waitUntil([&] { return m_input.status() == MixerStatus::waiting; }));
    const std::unique_ptr<QTcpSocket> mixer = connectFrom(mixerAddress);
    send(*mixer, cameraPacket("Cam 4", tsl5Control(1, 0, 0)));
    EXPECT_TRUE(waitForSources(camera("Cam 4", true, false)));
}

}  // namespace
}  // namespace app::mixers
