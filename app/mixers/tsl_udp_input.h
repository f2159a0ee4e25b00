#pragma once

#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>

#include "app/mixers/tsl_input.h"

namespace app::mixers {

// A mixer that sends TSL UMD 3.1 or 5.0 over UDP: one datagram holds 3.1 messages back to back,
// or one 5.0 packet. A datagram longer than the version's bound is refused unread.
//
// UDP says nothing of a mixer that goes quiet, so the status stays connected after the first good
// datagram for as long as the port is open.
class TslUdpInput final : public TslInput {
    Q_OBJECT

public:
    TslUdpInput(const QHostAddress& mixer, quint16 port, TslVersion version, TslColors colors,
                const Timings& timings = {}, QObject* parent = nullptr);

private:
    bool open(const QHostAddress& address, quint16 port) override;
    void close() override;
    void readDatagrams();

    QUdpSocket m_socket;
};

}  // namespace app::mixers
