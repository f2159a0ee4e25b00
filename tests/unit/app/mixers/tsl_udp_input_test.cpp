#include "app/mixers/tsl_udp_input.h"

#include <string>

#include <QUdpSocket>

#include <gtest/gtest.h>

#include "tests/unit/app/mixers/mixer_sockets.h"
#include "tests/unit/app/mixers/tsl_packets.h"

namespace app::mixers {
namespace {

using namespace mixer_testing;

class TslUdpInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_mixer.bind(mixerAddress, 0));
        ASSERT_TRUE(m_stranger.bind(strangerAddress, 0));
    }

    void send(QUdpSocket& from, const QByteArray& bytes) {
        ASSERT_EQ(from.writeDatagram(bytes, listenAddress, m_port), bytes.size());
    }

    // Starts a 3.1 input and has the mixer put camera 4 on air.
    void startFollowingCamera4(TslUdpInput& input) {
        input.start();
        ASSERT_EQ(input.status(), MixerStatus::waiting);
        send(m_mixer, camera4OnAir);
        ASSERT_TRUE(waitUntil([&] { return input.status() == MixerStatus::connected; }));
        ASSERT_EQ(input.sources(), camera4Sources);
    }

    const QByteArray camera4OnAir = tsl31Message(4, 0x01, "Cam 4");
    const MixerSources camera4Sources{
        {.key = u"4"_qs, .title = u"Cam 4"_qs, .onAir = true, .onPreview = false}};
    quint16 m_port = freeUdpPort();
    QUdpSocket m_mixer;
    QUdpSocket m_stranger;
};

TEST_F(TslUdpInputTest, ReadsTheMixersDatagramsOfEitherVersion) {
    struct Case {
        TslVersion version;
        QByteArray datagram;
        MixerSources sources;
    };
    const Case cases[] = {
        {TslVersion::v3_1,
         tsl31Message(2, 0x02, "Two") + tsl31Message(1, 0x01, "One"),
         {{.key = u"1"_qs, .title = u"One"_qs, .onAir = true, .onPreview = false},
          {.key = u"2"_qs, .title = u"Two"_qs, .onAir = false, .onPreview = true}}},
        {TslVersion::v5_0,
         tsl5Packet(3, {tsl5Display(8, tsl5Control(0, 2, 0), utf16le(u"무대"_qs))}, 0x01),
         {{.key = u"3/8"_qs, .title = u"무대"_qs, .onAir = false, .onPreview = true}}},
    };
    for (const Case& each : cases) {
        TslUdpInput input(mixerAddress, m_port, each.version, {});
        input.start();
        send(m_mixer, each.datagram);
        ASSERT_TRUE(waitUntil([&] { return input.status() == MixerStatus::connected; }));
        EXPECT_EQ(input.sources(), each.sources);
        EXPECT_TRUE(input.problem().empty());
    }
}

TEST_F(TslUdpInputTest, ADatagramFromAStrangerIsRefusedByItsAddressAndChangesNothing) {
    TslUdpInput input(mixerAddress, m_port, TslVersion::v3_1, {});
    startFollowingCamera4(input);

    send(m_stranger, tsl31Message(4, 0x00, "Stolen") + tsl31Message(5, 0x01, "Cam 5"));
    ASSERT_TRUE(waitUntil([&] { return !input.problem().empty(); }));
    EXPECT_EQ(input.problem(), (MixerProblem{"text_mixer_err_foreign_sender_1", "127.0.0.3"}));
    EXPECT_EQ(input.sources(), camera4Sources);
    EXPECT_EQ(input.status(), MixerStatus::connected);
}

TEST_F(TslUdpInputTest, WhatTheMixerSendsThatCannotBeReadIsRefusedAndTheTallyKept) {
    struct Case {
        QByteArray datagram;
        MixerProblem problem;
    };
    const Case cases[] = {
        {"garbage, garbage!!", {"text_mixer_err_tsl31_header_1", "0x67"}},
        {tsl31Message(4, 0x00, "Cam 4").left(10), {"text_mixer_err_tsl31_length_1", "10"}},
        {QByteArray(5000, '\x84'), {"text_mixer_err_tsl_oversized_1", "2286"}},
    };
    for (const Case& each : cases) {
        TslUdpInput input(mixerAddress, m_port, TslVersion::v3_1, {});
        startFollowingCamera4(input);
        send(m_mixer, each.datagram);
        ASSERT_TRUE(waitUntil([&] { return !input.problem().empty(); }));
        EXPECT_EQ(input.problem(), each.problem);
        EXPECT_EQ(input.sources(), camera4Sources);
        EXPECT_EQ(input.status(), MixerStatus::connected);
    }
}

TEST_F(TslUdpInputTest, APortThatIsTakenFailsAndIsTakenOnceFreed) {
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(listenAddress, 0, QAbstractSocket::DontShareAddress));
    m_port = holder.localPort();
    TslUdpInput input(mixerAddress, m_port, TslVersion::v3_1, {}, quickRetries());
    input.start();
    EXPECT_EQ(input.status(), MixerStatus::failed);
    EXPECT_EQ(input.problem(), (MixerProblem{"text_mixer_err_tsl_port_1", std::to_string(m_port)}));

    holder.close();
    ASSERT_TRUE(waitUntil([&] { return input.status() == MixerStatus::waiting; }));
    send(m_mixer, camera4OnAir);
    ASSERT_TRUE(waitUntil([&] { return input.status() == MixerStatus::connected; }));
    EXPECT_EQ(input.sources(), camera4Sources);
}

TEST_F(TslUdpInputTest, StoppingFreesThePortAndKeepsTheTally) {
    TslUdpInput input(mixerAddress, m_port, TslVersion::v3_1, {});
    startFollowingCamera4(input);
    input.stop();
    EXPECT_EQ(input.status(), MixerStatus::stopped);
    EXPECT_EQ(input.sources(), camera4Sources);
    QUdpSocket next;
    EXPECT_TRUE(next.bind(listenAddress, m_port, QAbstractSocket::DontShareAddress));
}

}  // namespace
}  // namespace app::mixers
