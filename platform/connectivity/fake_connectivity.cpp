#include "platform/connectivity/fake_connectivity.h"

#include <algorithm>

#include <QTimer>

namespace connectivity {

class FakeConnectivity::Watch final : public ConnectivityWatch {
public:
    Watch(FakeConnectivity& owner, std::shared_ptr<ConnectivityListener> listener)
        : m_owner(owner), m_listener(std::move(listener)) {}
    ~Watch() override { std::erase(m_owner.m_listeners, m_listener); }

private:
    FakeConnectivity& m_owner;
    std::shared_ptr<ConnectivityListener> m_listener;
};

ConnectivityWatchFactory FakeConnectivity::factory() {
    return [this](ConnectivityListener listener) -> std::unique_ptr<ConnectivityWatch> {
        auto shared = std::make_shared<ConnectivityListener>(std::move(listener));
        m_listeners.push_back(shared);
        if (m_onSubscribe) {
            std::weak_ptr<ConnectivityListener> weak = shared;
            QTimer::singleShot(0, [weak, kind = *m_onSubscribe] {
                if (std::shared_ptr<ConnectivityListener> alive = weak.lock()) {
                    (*alive)(kind);
                }
            });
        }
        return std::make_unique<Watch>(*this, shared);
    };
}

void FakeConnectivity::report(ConnectionKind kind) {
    // A listener may end its own watch while it hears the report.
    const std::vector<std::shared_ptr<ConnectivityListener>> listeners = m_listeners;
    for (const std::shared_ptr<ConnectivityListener>& listener : listeners) {
        if (std::ranges::find(m_listeners, listener) != m_listeners.end()) {
            (*listener)(kind);
        }
    }
}

}  // namespace connectivity
