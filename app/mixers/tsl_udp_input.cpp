#include "app/mixers/tsl_udp_input.h"

#include <QNetworkDatagram>

namespace app::mixers {

TslUdpInput::TslUdpInput(const QHostAddress& mixer, quint16 port, TslVersion version,
                         TslColors colors, const Timings& timings, QObject* parent)
    : TslInput(mixer, port, version, colors, timings, parent) {
    connect(&m_socket, &QUdpSocket::readyRead, this, &TslUdpInput::readDatagrams);
}

bool TslUdpInput::open(const QHostAddress& address, quint16 port) {
    // Not shared: a port another program already holds must fail here rather than split the
    // mixer's datagrams between the two (on Windows it also keeps others from taking it after).
    return m_socket.bind(address, port, QAbstractSocket::DontShareAddress);
}

void TslUdpInput::close() {
    m_socket.abort();
}

void TslUdpInput::readDatagrams() {
    while (m_socket.hasPendingDatagrams()) {
        // One byte more than the bound is enough for the reader to refuse a longer datagram; the
        // socket drops the rest of it unread.
        const QNetworkDatagram datagram = m_socket.receiveDatagram(largestMessage() + 1);
        if (!datagram.isValid()) {
            break;
        }
        if (admits(datagram.senderAddress())) {
            read(datagram.data());
        }
    }
    publish();
}

}  // namespace app::mixers
