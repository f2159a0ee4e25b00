#include "platform/socket_io/connection_set.h"

#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <QHostAddress>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include "platform/socket_io/descriptor_listener.h"
#include "tests/integration/data_host/wait.h"
#include "tests/integration/socket_io/recording_connection_events.h"

namespace socket_io_testing {
namespace {

using data_host_testing::runEventLoopFor;
using data_host_testing::waitUntil;
using socket_io::ConnectionId;
using socket_io::ConnectionLimits;
using socket_io::ConnectionSet;

using Factory = std::unique_ptr<ConnectionSet> (*)(socket_io::ConnectionEvents&, ConnectionLimits);

struct Backend {
    const char* name;
    Factory make;
};

// CTest lists each case with its parameter: the backend's name, not its bytes.
void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

// The platform's own backend (epoll on Linux) and the Qt one, which every platform builds.
const Backend backends[] = {{"platform", &socket_io::makeConnectionSet},
                            {"qt", &socket_io::makeQtConnectionSet}};

// A numbered, recognisable byte stream, so that a lost, doubled or reordered piece shows.
QByteArray numberedBytes(int pieces) {
    QByteArray bytes;
    for (int piece = 0; piece < pieces; ++piece) {
        bytes.append(QByteArray::number(piece).rightJustified(8, '0'));
    }
    return bytes;
}

class ConnectionSetTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_listener.open(QHostAddress::LocalHost, 0));
        makeSet({});
    }

    void makeSet(ConnectionLimits limits) { m_set = GetParam().make(m_events, limits); }

    // A peer connected to the listener, and the id of its connection in the set.
    std::pair<std::unique_ptr<QTcpSocket>, ConnectionId> connectPeer(qint64 peerReceiveBuffer = 0) {
        auto peer = std::make_unique<QTcpSocket>();
        if (peerReceiveBuffer > 0) {
            // A small window and no reading: what the set sends piles up on its side.
            peer->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption,
                                  peerReceiveBuffer);
            peer->setReadBufferSize(1);
        }
        peer->connectToHost(QHostAddress::LocalHost, m_listener.serverPort());
        std::optional<qintptr> descriptor;
        EXPECT_TRUE(waitUntil([&] {
            descriptor = descriptor ? descriptor : m_listener.takeAccepted();
            return descriptor.has_value() && peer->state() == QAbstractSocket::ConnectedState;
        }));
        return {std::move(peer), descriptor ? adopt(*descriptor) : 0};
    }

    ConnectionId adopt(qintptr descriptor) {
        m_events.enterCall();
        const ConnectionId id = m_set->adopt(descriptor);
        m_events.leaveCall();
        return id;
    }

    std::optional<QString> send(ConnectionId id, QByteArrayView bytes) {
        m_events.enterCall();
        std::optional<QString> failure = m_set->send(id, bytes);
        m_events.leaveCall();
        return failure;
    }

    void close(ConnectionId id) {
        m_events.enterCall();
        m_set->close(id);
        m_events.leaveCall();
    }

    static bool closedByServer(QTcpSocket& peer) {
        return waitUntil([&] { return peer.state() == QAbstractSocket::UnconnectedState; });
    }

    socket_io::DescriptorListener m_listener;
    RecordingConnectionEvents m_events;
    std::unique_ptr<ConnectionSet> m_set;
};

TEST_P(ConnectionSetTest, DeliversWhatThePeerSendsInOrderAndThenItsEnd) {
    auto [peer, id] = connectPeer();
    const QByteArray bytes = numberedBytes(20'000);
    // Written in pieces of odd sizes, so that reads see them cut anywhere.
    for (qsizetype at = 0; at < bytes.size(); at += 7'777) {
        peer->write(bytes.mid(at, 7'777));
    }
    ASSERT_TRUE(peer->waitForBytesWritten(10'000) || peer->bytesToWrite() == 0);
    ASSERT_TRUE(waitUntil([&] { return m_events.received[id].size() == bytes.size(); }));
    EXPECT_EQ(m_events.received[id], bytes);
    EXPECT_TRUE(m_events.ended.empty());

    peer->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return !m_events.ended.empty(); }));
    ASSERT_EQ(m_events.ended.size(), 1u);
    EXPECT_EQ(m_events.ended[0].first, id);
    EXPECT_TRUE(m_events.ended[0].second.isEmpty()) << m_events.ended[0].second.toStdString();
    EXPECT_EQ(m_set->size(), 0u);
    EXPECT_EQ(m_events.reportsDuringCalls(), 0);
}

TEST_P(ConnectionSetTest, KeepsInOrderWhatThePeerTakesLate) {
    makeSet({.maxUnsentBytes = 64 * 1024 * 1024});
    auto [peer, id] = connectPeer(4096);
    // More than the system buffers on loopback, so that much of it waits in the set.
    const QByteArray bytes = numberedBytes(1024 * 1024);
    constexpr qsizetype piece = 10'000;
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        ASSERT_EQ(send(id, QByteArrayView(bytes).sliced(
                               at, std::min<qsizetype>(piece, bytes.size() - at))),
                  std::nullopt);
    }
    QByteArray received;
    peer->setReadBufferSize(0);
    ASSERT_TRUE(waitUntil([&] {
        received.append(peer->readAll());
        return received.size() >= bytes.size();
    }));
    EXPECT_TRUE(received == bytes);
    EXPECT_TRUE(m_events.ended.empty());
}

TEST_P(ConnectionSetTest, EndsAPeerThatDoesNotReadOnceTheUnsentBoundIsPassed) {
    makeSet({.maxUnsentBytes = 64 * 1024});
    auto [peer, id] = connectPeer(4096);
    const QByteArray piece(1000, 'x');
    std::optional<QString> failure;
    for (int sent = 0; sent < 100'000 && !failure; ++sent) {
        failure = send(id, piece);
    }
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(failure->isEmpty());
    // Not from inside the send: the caller may be in the middle of its own bookkeeping.
    EXPECT_TRUE(m_events.ended.empty());
    EXPECT_NE(send(id, piece), std::nullopt);

    ASSERT_TRUE(waitUntil([&] { return !m_events.ended.empty(); }));
    ASSERT_EQ(m_events.ended.size(), 1u);
    EXPECT_EQ(m_events.ended[0].first, id);
    EXPECT_EQ(m_events.ended[0].second, *failure);
    EXPECT_EQ(m_set->size(), 0u);
    peer->setReadBufferSize(0);
    EXPECT_TRUE(closedByServer(*peer));
    EXPECT_EQ(m_events.reportsDuringCalls(), 0);
}

TEST_P(ConnectionSetTest, ClosingDestroysAtOnceWithoutAReport) {
    auto [peer, id] = connectPeer();
    auto [other, otherId] = connectPeer();
    close(id);
    EXPECT_TRUE(closedByServer(*peer));
    EXPECT_NE(send(id, "late"), std::nullopt);
    EXPECT_EQ(m_set->size(), 1u);

    // The other connection is untouched, and a new one gets a new id.
    EXPECT_EQ(send(otherId, "still here"), std::nullopt);
    EXPECT_TRUE(waitUntil([&] { return other->bytesAvailable() == 10; }));
    auto [next, nextId] = connectPeer();
    EXPECT_NE(nextId, id);
    EXPECT_NE(nextId, otherId);
    runEventLoopFor(std::chrono::milliseconds(200));
    EXPECT_TRUE(m_events.ended.empty());
}

TEST_P(ConnectionSetTest, AHandlerMayCloseConnectionsFromInsideItsReport) {
    auto [first, firstId] = connectPeer();
    auto [second, secondId] = connectPeer();
    // Whichever speaks first takes both connections down.
    m_events.setReceiveHook([&](ConnectionId, QByteArrayView) {
        m_set->close(firstId);
        m_set->close(secondId);
    });
    first->write("one");
    second->write("two");
    EXPECT_TRUE(closedByServer(*first));
    EXPECT_TRUE(closedByServer(*second));
    EXPECT_EQ(m_events.received.size(), 1u);
    EXPECT_TRUE(m_events.ended.empty());
    EXPECT_EQ(m_set->size(), 0u);
}

// A handler that answers and then closes (a light turned away with a last word): the answer
// leaves before the end, also when the set holds the answers to a wakeup with several ready
// connections until it has handled them all. Both peers speak before the loop runs, so their
// words arrive in one wakeup.
TEST_P(ConnectionSetTest, AnAnswerGivenJustBeforeAHandlersCloseStillLeaves) {
    auto [first, firstId] = connectPeer();
    auto [second, secondId] = connectPeer();
    m_events.setReceiveHook([&](ConnectionId connection, QByteArrayView) {
        EXPECT_EQ(m_set->send(connection, "last word"), std::nullopt);
        m_set->close(connection);
    });
    for (QTcpSocket* peer : {first.get(), second.get()}) {
        peer->write("hello");
        ASSERT_TRUE(peer->waitForBytesWritten(5'000));
    }
    for (QTcpSocket* peer : {first.get(), second.get()}) {
        QByteArray received;
        EXPECT_TRUE(waitUntil([&] {
            received.append(peer->readAll());
            return peer->state() == QAbstractSocket::UnconnectedState;
        }));
        received.append(peer->readAll());
        EXPECT_EQ(received, QByteArray("last word"));
    }
    EXPECT_TRUE(m_events.ended.empty());
}

// A handler that fails after it answered, and after another light of the same wakeup was
// answered: both answers leave, and the set goes on answering at once afterwards. The second
// handler throws, so whichever connection the set serves first, nothing is left to wake it up.
TEST_P(ConnectionSetTest, AnswersLeaveWhenTheLastHandlerOfAWakeupThrows) {
    auto [first, firstId] = connectPeer();
    auto [second, secondId] = connectPeer();
    int calls = 0;
    m_events.setReceiveHook([&](ConnectionId connection, QByteArrayView) {
        m_set->send(connection, "answer");
        if (++calls == 2) {
            throw std::runtime_error("a handler failed");
        }
    });
    for (QTcpSocket* peer : {first.get(), second.get()}) {
        peer->write("hello");
        ASSERT_TRUE(peer->waitForBytesWritten(5'000));
    }
    for (QTcpSocket* peer : {first.get(), second.get()}) {
        EXPECT_TRUE(waitUntil([&] { return peer->bytesAvailable() >= 6; }));
        EXPECT_EQ(peer->readAll(), QByteArray("answer"));
    }
    first->write("again");
    EXPECT_TRUE(waitUntil([&] { return first->bytesAvailable() >= 6; }));
    EXPECT_EQ(first->readAll(), QByteArray("answer"));
}

TEST_P(ConnectionSetTest, ManyConnectionsEachGetTheirOwnAnswers) {
    constexpr int peers = 200;
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    std::set<ConnectionId> ids;
    for (int index = 0; index < peers; ++index) {
        auto [peer, id] = connectPeer();
        sockets.push_back(std::move(peer));
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(peers));
    m_events.setReceiveHook([&](ConnectionId id, QByteArrayView bytes) { m_set->send(id, bytes); });
    for (int index = 0; index < peers; ++index) {
        sockets[static_cast<std::size_t>(index)]->write(QByteArray::number(index) + ';');
    }
    EXPECT_TRUE(waitUntil([&] {
        return std::all_of(sockets.begin(), sockets.end(),
                           [](const auto& peer) { return peer->bytesAvailable() > 0; });
    }));
    for (int index = 0; index < peers; ++index) {
        EXPECT_EQ(sockets[static_cast<std::size_t>(index)]->readAll(),
                  QByteArray::number(index) + ';');
    }
}

TEST_P(ConnectionSetTest, DestroyingTheSetClosesEveryConnection) {
    auto [first, firstId] = connectPeer();
    auto [second, secondId] = connectPeer();
    m_set.reset();
    EXPECT_TRUE(closedByServer(*first));
    EXPECT_TRUE(closedByServer(*second));
    EXPECT_TRUE(m_events.ended.empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, ConnectionSetTest, ::testing::ValuesIn(backends),
                         [](const auto& backend) { return std::string(backend.param.name); });

}  // namespace
}  // namespace socket_io_testing
