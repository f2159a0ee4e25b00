#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace socket_io {

// Names one connection of a set. Ids are never reused within a set, so a stale id finds nothing
// instead of a newer connection.
using ConnectionId = std::uint64_t;

// What a connection set reports. Calls come from the event loop, never from inside a call into
// the set, so a handler may send on, close or adopt connections freely.
class ConnectionEvents {
public:
    virtual ~ConnectionEvents() = default;

    // Bytes the connection delivered, in order; the view is valid only during the call.
    virtual void onReceived(ConnectionId connection, QByteArrayView bytes) = 0;
    // The connection ended and the set has let it go. The failure is empty when the peer closed
    // its end, else the system's reason.
    virtual void onEnded(ConnectionId connection, const QString& failure) = 0;
};

// How much a set holds for one connection.
struct ConnectionLimits {
    // Bytes sent but not yet taken by the system. A peer that stops reading would otherwise make
    // the server hold everything sent to it; past this its connection ends with a failure.
    qsizetype maxUnsentBytes = 256 * 1024;
};

// The server's accepted connections, read and written on the one event loop.
//
// Received bytes are handed over as they arrive; sent bytes go to the system, and what the system
// does not take at once is kept, in order, until it does. A set may hold what its handlers send
// until it has handled everything one wakeup brought, and then write it all (epoll does).
class ConnectionSet {
public:
    virtual ~ConnectionSet() = default;

    // Takes over an accepted, connected descriptor; from now on the set closes it. A descriptor
    // that cannot be watched gives a connection whose end is reported at once.
    virtual ConnectionId adopt(qintptr descriptor) = 0;
    // Writes the bytes after whatever still waits for this connection. Nothing when they were
    // taken or kept; else the reason (unknown or ended connection, a failed write, the unsent
    // bound passed). A failed connection's end is reported afterwards through onEnded.
    virtual std::optional<QString> send(ConnectionId connection, QByteArrayView bytes) = 0;
    // Destroys the connection at once, after giving the system what it takes now of the bytes
    // still held; the rest is dropped and the end is not reported. Does nothing for an unknown
    // id.
    virtual void close(ConnectionId connection) = 0;
    // The connections held, ended ones whose end is not reported yet included.
    virtual std::size_t size() const = 0;
};

// One connection of a set, for code that destroys connections without holding their set.
struct HeldConnection {
    ConnectionSet* set = nullptr;
    ConnectionId id = 0;
};

// The backend that suits this platform.
std::unique_ptr<ConnectionSet> makeConnectionSet(ConnectionEvents& events,
                                                 ConnectionLimits limits = {});

// The backend on Qt sockets, on every platform.
std::unique_ptr<ConnectionSet> makeQtConnectionSet(ConnectionEvents& events,
                                                   ConnectionLimits limits = {});

}  // namespace socket_io
