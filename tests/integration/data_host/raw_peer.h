#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QMetaObject>
#include <QTcpSocket>
#include <QtGlobal>

#include "ordelle/models/data_message.h"

namespace data_host_testing {

// A TCP client on 127.0.0.1 that is not a light: it writes exactly the bytes a test gives it and
// keeps what comes back.
class RawPeer final {
public:
    explicit RawPeer(quint16 port);

    // Each call is one write, sent at once; bytes written before the connection is made wait for
    // it and go out together then.
    void write(QByteArrayView bytes);
    void close() { m_socket->disconnectFromHost(); }
    // Takes nothing more from the system, so that what the server sends piles up on its side.
    void stopReading();

    bool waitConnected();
    // The server has closed the connection, or never accepted it.
    bool isClosed() const;
    const QByteArray& received() const noexcept { return m_received; }
    // What came back, cut into messages.
    std::vector<ordelle::DataMessage> messages() const;

private:
    std::unique_ptr<QTcpSocket> m_socket;
    QMetaObject::Connection m_reading;
    QByteArray m_received;
    QByteArray m_unsent;
};

}  // namespace data_host_testing
