#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/socket_io/connection_set.h"

namespace socket_io_testing {

// Keeps what a connection set reports; a test may also act from inside a report.
class RecordingConnectionEvents final : public socket_io::ConnectionEvents {
public:
    using ReceiveHook = std::function<void(socket_io::ConnectionId, QByteArrayView)>;

    void onReceived(socket_io::ConnectionId connection, QByteArrayView bytes) override;
    void onEnded(socket_io::ConnectionId connection, const QString& failure) override;

    void setReceiveHook(ReceiveHook hook) { m_receiveHook = std::move(hook); }
    // Reports made from inside a call into the set; a set must make none.
    int reportsDuringCalls() const noexcept { return m_reportsDuringCalls; }

    // Marks the span of a call into the set.
    void enterCall() { m_inCall = true; }
    void leaveCall() { m_inCall = false; }

    std::map<socket_io::ConnectionId, QByteArray> received;
    std::vector<std::pair<socket_io::ConnectionId, QString>> ended;

private:
    ReceiveHook m_receiveHook;
    bool m_inCall = false;
    int m_reportsDuringCalls = 0;
};

}  // namespace socket_io_testing
