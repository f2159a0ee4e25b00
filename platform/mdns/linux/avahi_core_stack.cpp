#include "platform/mdns/linux/avahi_core_stack.h"

#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-core/core.h>
#include <avahi-core/log.h>
#include <avahi-core/lookup.h>
#include <avahi-core/publish.h>

#include <QLoggingCategory>

#include "platform/mdns/linux/avahi_callbacks.h"
#include "platform/mdns/linux/qt_avahi_poll.h"

Q_DECLARE_LOGGING_CATEGORY(lcAvahi)

namespace mdns {
namespace {

// Avahi-core logs through a process-wide hook; its lines join ours.
void logThroughQt(AvahiLogLevel level, const char* text) {
    if (level <= AVAHI_LOG_WARN) {
        qCWarning(lcAvahi).noquote() << "avahi:" << text;
    } else {
        qCDebug(lcAvahi).noquote() << "avahi:" << text;
    }
}

class AvahiCoreStack final : public AvahiStack {
public:
    AvahiCoreStack() {
        avahi_set_log_function(logThroughQt);
        AvahiServerConfig config;
        avahi_server_config_init(&config);
        config.use_ipv6 = 0;
        config.publish_workstation = 0;
        config.publish_hinfo = 0;
        // Another responder on the machine (the daemon, a second copy of the
        // server) shares the mDNS port.
        config.disallow_other_stacks = 0;
        int error = 0;
        m_server =
            avahi_server_new(m_poll.api(), &config, &AvahiCoreStack::onServerState, this, &error);
        avahi_server_config_free(&config);
        if (m_server == nullptr) {
            m_error = avahi_strerror(error);
            m_state = State::failed;
        }
    }

    ~AvahiCoreStack() override {
        if (m_server != nullptr) {
            avahi_server_free(m_server);
        }
    }

    State state() const override { return m_state; }
    std::string description() const override { return "mDNS: the embedded responder (avahi-core)"; }
    std::string lastError() const override {
        return m_server != nullptr ? avahi_strerror(avahi_server_errno(m_server)) : m_error;
    }

    void* newGroup(AvahiGroupListener& listener) override {
        return avahi_s_entry_group_new(m_server, &AvahiCoreStack::onGroupState, &listener);
    }
    int addService(void* group, const std::string& name, const std::string& type,
                   std::uint16_t port) override {
        return avahi_server_add_service(m_server, static_cast<AvahiSEntryGroup*>(group),
                                        AVAHI_IF_UNSPEC, AVAHI_PROTO_INET,
                                        static_cast<AvahiPublishFlags>(0), name.c_str(),
                                        type.c_str(), nullptr, nullptr, port, nullptr);
    }
    int commit(void* group) override {
        return avahi_s_entry_group_commit(static_cast<AvahiSEntryGroup*>(group));
    }
    void reset(void* group) override {
        avahi_s_entry_group_reset(static_cast<AvahiSEntryGroup*>(group));
    }
    void freeGroup(void* group) override {
        avahi_s_entry_group_free(static_cast<AvahiSEntryGroup*>(group));
    }

    void* newBrowser(const std::string& type, AvahiBrowseListener& listener) override {
        return avahi_s_service_browser_new(m_server, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET,
                                           type.c_str(), nullptr, static_cast<AvahiLookupFlags>(0),
                                           &forwardBrowse<AvahiSServiceBrowser>, &listener);
    }
    void freeBrowser(void* browser) override {
        avahi_s_service_browser_free(static_cast<AvahiSServiceBrowser*>(browser));
    }
    void* newResolver(AvahiIfIndex interface, AvahiProtocol protocol, const std::string& name,
                      const std::string& type, const std::string& domain,
                      AvahiResolveListener& listener) override {
        return avahi_s_service_resolver_new(m_server, interface, protocol, name.c_str(),
                                            type.c_str(), domain.c_str(), AVAHI_PROTO_INET,
                                            static_cast<AvahiLookupFlags>(0),
                                            &forwardResolve<AvahiSServiceResolver>, &listener);
    }
    void freeResolver(void* resolver) override {
        avahi_s_service_resolver_free(static_cast<AvahiSServiceResolver*>(resolver));
    }
    void* newHostResolver(const std::string& hostName, AvahiHostListener& listener) override {
        return avahi_s_host_name_resolver_new(
            m_server, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, hostName.c_str(), AVAHI_PROTO_INET,
            static_cast<AvahiLookupFlags>(0), &forwardHost<AvahiSHostNameResolver>, &listener);
    }
    void freeHostResolver(void* resolver) override {
        avahi_s_host_name_resolver_free(static_cast<AvahiSHostNameResolver*>(resolver));
    }

private:
    static void onServerState(AvahiServer* server, AvahiServerState state, void* self) {
        auto* stack = static_cast<AvahiCoreStack*>(self);
        switch (state) {
            case AVAHI_SERVER_RUNNING:
                stack->m_state = State::running;
                break;
            case AVAHI_SERVER_COLLISION: {
                // Another machine answers to our host name: take the next one.
                char* next = avahi_alternative_host_name(avahi_server_get_host_name(server));
                qCDebug(lcAvahi).noquote() << "host name taken, now" << next;
                avahi_server_set_host_name(server, next);
                avahi_free(next);
                stack->m_state = State::starting;
                break;
            }
            case AVAHI_SERVER_FAILURE:
                stack->m_state = State::failed;
                break;
            case AVAHI_SERVER_INVALID:
            case AVAHI_SERVER_REGISTERING:
                stack->m_state = State::starting;
                break;
        }
        stack->stateChanged();
    }
    static void onGroupState(AvahiServer*, AvahiSEntryGroup*, AvahiEntryGroupState state,
                             void* listener) {
        static_cast<AvahiGroupListener*>(listener)->onGroupState(state);
    }

    QtAvahiPoll m_poll;
    AvahiServer* m_server = nullptr;
    State m_state = State::starting;
    std::string m_error;
};

}  // namespace

std::unique_ptr<AvahiStack> makeAvahiCoreStack() {
    return std::make_unique<AvahiCoreStack>();
}

}  // namespace mdns
