#include "tests/integration/socket_io/recording_connection_events.h"

namespace socket_io_testing {

void RecordingConnectionEvents::onReceived(socket_io::ConnectionId connection,
                                           QByteArrayView bytes) {
    m_reportsDuringCalls += m_inCall ? 1 : 0;
    received[connection].append(bytes);
    if (m_receiveHook) {
        m_receiveHook(connection, bytes);
    }
}

void RecordingConnectionEvents::onEnded(socket_io::ConnectionId connection,
                                        const QString& failure) {
    m_reportsDuringCalls += m_inCall ? 1 : 0;
    ended.emplace_back(connection, failure);
}

}  // namespace socket_io_testing
