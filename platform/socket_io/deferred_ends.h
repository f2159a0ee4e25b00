#pragma once

#include <cstddef>
#include <optional>
#include <unordered_map>

#include <QObject>
#include <QString>

#include "platform/socket_io/connection_set.h"

namespace socket_io {

// The ends of connections that failed inside a call into their set (a write that failed, the
// unsent bound passed). Such an end is reported from the loop's next pass, so that no handler
// is re-entered from inside its own call, and not at all if the connection is closed before.
class DeferredEnds final {
public:
    explicit DeferredEnds(ConnectionEvents& events) : m_events(events) {}

    // The connection's socket is gone already; its end is reported later.
    void add(ConnectionId connection, const QString& failure);
    // The connection is closed before its end was reported: it will not be. False when it was
    // not waiting here.
    bool remove(ConnectionId connection);
    // Why the connection ended, while its end waits to be reported.
    std::optional<QString> failureOf(ConnectionId connection) const;
    std::size_t size() const noexcept { return m_failures.size(); }

private:
    void report(ConnectionId connection);

    ConnectionEvents& m_events;
    std::unordered_map<ConnectionId, QString> m_failures;
    // Receives the reports posted to the loop; those still waiting die with it.
    QObject m_context;
};

}  // namespace socket_io
