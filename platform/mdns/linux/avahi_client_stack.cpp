#include "platform/mdns/linux/avahi_client_stack.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>
#include <avahi-common/error.h>
#include <chrono>
#include <dlfcn.h>
#include <stdexcept>
#include <utility>

#include <QLoggingCategory>
#include <QObject>
#include <QTimer>

#include "platform/mdns/linux/avahi_callbacks.h"
#include "platform/mdns/linux/qt_avahi_poll.h"

Q_DECLARE_LOGGING_CATEGORY(lcAvahi)

namespace mdns {
namespace {

using namespace std::chrono_literals;

// How often the system bus is tried again when it went away with the daemon: a restarted bus is
// back within moments, and a bus that stays away costs one attempt per period.
constexpr std::chrono::milliseconds kBusRetry = 5s;

// libavahi-core exports an internal function under the same name as the
// client's avahi_entry_group_free. With both libraries in the program a plain
// call may reach the core's, which takes the client's group for one of its own
// and crashes; the client's function is taken from the client's library.
void freeClientGroup(AvahiEntryGroup* group) {
    using Free = int (*)(AvahiEntryGroup*);
    static const Free clientFree = [] {
        void* library = dlopen("libavahi-client.so.3", RTLD_NOW | RTLD_NOLOAD);
        void* function = library != nullptr ? dlsym(library, "avahi_entry_group_free") : nullptr;
        if (function == nullptr) {
            throw std::logic_error("avahi-client's avahi_entry_group_free is not loaded");
        }
        return reinterpret_cast<Free>(function);
    }();
    clientFree(group);
}

// The client outlives the daemon: made with AVAHI_CLIENT_NO_FAIL, it waits on the bus for a
// daemon that is not there (yet). A client whose daemon went away cannot be used again; it is
// freed, with every handle made on it, and a new one waits for the daemon to come back. Those who
// hold handles free theirs when the state turns lost, and make them anew once it runs again.
class AvahiClientStack final : public AvahiStack {
public:
    // The client's first state comes from inside avahi_client_new, so it is
    // made once the object is complete.
    bool connect() {
        int error = 0;
        m_client = avahi_client_new(m_poll.api(), AVAHI_CLIENT_NO_FAIL,
                                    &AvahiClientStack::onClientState, this, &error);
        if (m_client == nullptr) {
            m_error = avahi_strerror(error);
        }
        return m_client != nullptr;
    }

    // At start-up a bus without a daemon means none runs on this machine: the embedded
    // responder serves instead.
    bool hasDaemon() const { return m_client != nullptr && !m_waitingForDaemon; }

    ~AvahiClientStack() override {
        if (m_client != nullptr) {
            avahi_client_free(m_client);
        }
    }

    State state() const override { return m_state; }
    std::string description() const override {
        return "mDNS: the system's avahi-daemon (avahi-client)";
    }
    std::string lastError() const override {
        return m_client != nullptr ? avahi_strerror(avahi_client_errno(m_client)) : m_error;
    }

    void* newGroup(AvahiGroupListener& listener) override {
        return avahi_entry_group_new(m_client, &AvahiClientStack::onGroupState, &listener);
    }
    int addService(void* group, const std::string& name, const std::string& type,
                   std::uint16_t port) override {
        return avahi_entry_group_add_service(static_cast<AvahiEntryGroup*>(group), AVAHI_IF_UNSPEC,
                                             AVAHI_PROTO_INET, static_cast<AvahiPublishFlags>(0),
                                             name.c_str(), type.c_str(), nullptr, nullptr, port,
                                             nullptr);
    }
    int commit(void* group) override {
        return avahi_entry_group_commit(static_cast<AvahiEntryGroup*>(group));
    }
    void reset(void* group) override {
        avahi_entry_group_reset(static_cast<AvahiEntryGroup*>(group));
    }
    void freeGroup(void* group) override { freeClientGroup(static_cast<AvahiEntryGroup*>(group)); }

    void* newBrowser(const std::string& type, AvahiBrowseListener& listener) override {
        return avahi_service_browser_new(m_client, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, type.c_str(),
                                         nullptr, static_cast<AvahiLookupFlags>(0),
                                         &forwardBrowse<AvahiServiceBrowser>, &listener);
    }
    void freeBrowser(void* browser) override {
        avahi_service_browser_free(static_cast<AvahiServiceBrowser*>(browser));
    }
    void* newResolver(AvahiIfIndex interface, AvahiProtocol protocol, const std::string& name,
                      const std::string& type, const std::string& domain,
                      AvahiResolveListener& listener) override {
        return avahi_service_resolver_new(m_client, interface, protocol, name.c_str(), type.c_str(),
                                          domain.c_str(), AVAHI_PROTO_INET,
                                          static_cast<AvahiLookupFlags>(0),
                                          &forwardResolve<AvahiServiceResolver>, &listener);
    }
    void freeResolver(void* resolver) override {
        avahi_service_resolver_free(static_cast<AvahiServiceResolver*>(resolver));
    }
    void* newHostResolver(const std::string& hostName, AvahiHostListener& listener) override {
        return avahi_host_name_resolver_new(
            m_client, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, hostName.c_str(), AVAHI_PROTO_INET,
            static_cast<AvahiLookupFlags>(0), &forwardHost<AvahiHostNameResolver>, &listener);
    }
    void freeHostResolver(void* resolver) override {
        avahi_host_name_resolver_free(static_cast<AvahiHostNameResolver*>(resolver));
    }

private:
    static void onClientState(AvahiClient* client, AvahiClientState state, void* self) {
        auto* stack = static_cast<AvahiClientStack*>(self);
        // Inside avahi_client_new the new client is not ours yet, and what runs now may use it.
        stack->m_client = client;
        stack->m_waitingForDaemon = state == AVAHI_CLIENT_CONNECTING;
        switch (state) {
            case AVAHI_CLIENT_S_RUNNING:
                if (std::exchange(stack->m_reconnected, false)) {
                    qCInfo(lcAvahi) << "the avahi-daemon is back";
                }
                stack->m_state = State::running;
                break;
            case AVAHI_CLIENT_FAILURE:
                if (avahi_client_errno(client) == AVAHI_ERR_DISCONNECTED) {
                    stack->daemonLost();
                    return;
                }
                qCWarning(lcAvahi).noquote()
                    << QString::fromStdString("the avahi-daemon failed: " + stack->lastError());
                stack->m_state = State::failed;
                break;
            case AVAHI_CLIENT_S_REGISTERING:
            case AVAHI_CLIENT_S_COLLISION:
            case AVAHI_CLIENT_CONNECTING:
                stack->m_state = State::starting;
                break;
        }
        stack->stateChanged();
    }

    void daemonLost() {
        qCWarning(lcAvahi) << "the avahi-daemon went away: waiting for it to come back";
        m_state = State::lost;
        // Every handle is freed now, while the client that made them still exists.
        stateChanged();
        m_state = State::starting;
        stateChanged();
        // Freed from the loop: the client's own callback still runs on it.
        QTimer::singleShot(0, &m_context, [this] { reconnect(); });
    }

    void reconnect() {
        if (m_client != nullptr) {
            avahi_client_free(std::exchange(m_client, nullptr));
        }
        m_reconnected = true;
        if (!connect()) {
            // The bus itself went away too: the daemon's own bus restarted.
            QTimer::singleShot(kBusRetry, &m_context, [this] { reconnect(); });
        }
    }

    static void onGroupState(AvahiEntryGroup*, AvahiEntryGroupState state, void* listener) {
        static_cast<AvahiGroupListener*>(listener)->onGroupState(state);
    }

    QtAvahiPoll m_poll;
    AvahiClient* m_client = nullptr;
    State m_state = State::starting;
    std::string m_error;
    bool m_waitingForDaemon = false;
    bool m_reconnected = false;
    // Ends the reconnection timers with the stack.
    QObject m_context;
};

}  // namespace

std::unique_ptr<AvahiStack> makeAvahiClientStack() {
    auto stack = std::make_unique<AvahiClientStack>();
    if (!stack->connect() || !stack->hasDaemon()) {
        return nullptr;
    }
    return stack;
}

}  // namespace mdns
