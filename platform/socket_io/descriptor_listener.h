#pragma once

#include <deque>
#include <optional>

#include <QObject>
#include <QTcpServer>
#include <QtGlobal>

namespace socket_io {

// A listener that hands each accepted connection over as a bare descriptor, for a connection set
// to adopt, so that no Qt socket with its notifiers and buffers is made for it first.
class DescriptorListener final : public QTcpServer {
    Q_OBJECT

public:
    using QTcpServer::QTcpServer;
    // Closes the accepted connections that nobody took.
    ~DescriptorListener() override;

    // The oldest accepted connection not taken yet; the caller closes it from now on.
    std::optional<qintptr> takeAccepted();

signals:
    // A connection was accepted; take it with takeAccepted().
    void accepted();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    std::deque<qintptr> m_accepted;
};

}  // namespace socket_io
