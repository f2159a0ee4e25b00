#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/connectivity/connectivity_watch.h"

namespace connectivity {

// Connectivity played by a test: every live watch hears what the test
// reports, at once. Nothing is reported on subscription unless the test says
// so with reportOnSubscribe.
class FakeConnectivity final {
public:
    // A factory for the code under test; the watches it makes stay bound to
    // this fake, which must outlive them.
    ConnectivityWatchFactory factory();

    void report(ConnectionKind kind);
    // The kind every new watch hears right after its subscription, on the loop.
    void reportOnSubscribe(ConnectionKind kind) { m_onSubscribe = kind; }
    // How many watches are live.
    std::size_t watchCount() const { return m_listeners.size(); }

private:
    class Watch;

    std::vector<std::shared_ptr<ConnectivityListener>> m_listeners;
    std::optional<ConnectionKind> m_onSubscribe;
};

}  // namespace connectivity
