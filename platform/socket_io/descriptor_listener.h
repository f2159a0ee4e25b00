#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>

#include <QHostAddress>
#include <QObject>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTimer>
#include <QtGlobal>

namespace socket_io {

// A listener that hands each accepted connection over as a bare descriptor, for a connection set
// to adopt, so that no Qt socket with its notifiers and buffers is made for it first.
//
// It takes the connections itself rather than through QTcpServer, which tells of no accept that
// fails for want of descriptors and tries again at every turn of the loop. When the process has
// no descriptor left, the listener rests for a while instead, and says so, so that its owner can
// make room meanwhile.
class DescriptorListener final : public QTcpServer {
    Q_OBJECT

public:
    using QTcpServer::QTcpServer;
    // Closes the accepted connections that nobody took.
    ~DescriptorListener() override;

    // Listens on the address and port (0: a free one) and takes connections from then on.
    bool open(const QHostAddress& address, quint16 port);

    // The oldest accepted connection not taken yet; the caller closes it from now on.
    std::optional<qintptr> takeAccepted();

    // The owner has no place for more connections (held) or has again (not held). Either way the
    // listener does not accept while it rests.
    void holdAccepting(bool held);
    // How long it rests after an accept failed.
    void setRest(std::chrono::milliseconds rest) { m_rest.setInterval(rest); }
    bool isResting() const { return m_rest.isActive(); }
    // How many times it began to rest since it was made.
    int rests() const noexcept { return m_rests; }

signals:
    // A connection was accepted; take it with takeAccepted().
    void accepted();
    // An accept failed because the process has no descriptor left: closing a connection that
    // does not deserve its place lets the next one in.
    void outOfDescriptors();

private:
    void acceptWaiting();
    void rest();
    void applyHold();

    std::unique_ptr<QSocketNotifier> m_readable;
    std::deque<qintptr> m_accepted;
    bool m_held = false;
    QTimer m_rest;
    int m_rests = 0;
};

}  // namespace socket_io
