#include "platform/socket_io/deferred_ends.h"

#include <QMetaObject>

#include "platform/error_hook/uncaught_error_hook.h"

namespace socket_io {

void DeferredEnds::add(ConnectionId connection, const QString& failure) {
    m_failures.insert_or_assign(connection, failure);
    QMetaObject::invokeMethod(&m_context,
                              errors::guarded([this, connection] { report(connection); }),
                              Qt::QueuedConnection);
}

bool DeferredEnds::remove(ConnectionId connection) {
    return m_failures.erase(connection) > 0;
}

std::optional<QString> DeferredEnds::failureOf(ConnectionId connection) const {
    const auto found = m_failures.find(connection);
    return found == m_failures.end() ? std::nullopt : std::optional<QString>(found->second);
}

void DeferredEnds::report(ConnectionId connection) {
    const auto found = m_failures.find(connection);
    if (found == m_failures.end()) {
        return;
    }
    const QString failure = found->second;
    m_failures.erase(found);
    m_events.onEnded(connection, failure);
}

}  // namespace socket_io
