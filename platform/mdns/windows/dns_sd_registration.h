#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/async/post_to_loop.h"
#include "platform/mdns/windows/dns_sd_api.h"

namespace mdns {

// One service registered with the system's DNS-SD API. Everything it reports
// comes on the event loop through the given post; nothing comes after it is
// gone. A name that the network already has is renamed "name (2)", "name (3)"...
class DnsSdRegistration final {
public:
    // Hears once how a start ended: an empty text when the service is
    // registered (under name()), else why it is not.
    using Done = std::function<void(const std::string& failure)>;

    DnsSdRegistration(DnsSdApi api, async::PostToLoop post, std::string name, std::string type,
                      std::uint16_t port, std::string hostName);
    DnsSdRegistration(const DnsSdRegistration&) = delete;
    DnsSdRegistration& operator=(const DnsSdRegistration&) = delete;
    // Withdraws the service.
    ~DnsSdRegistration();

    void start(Done done);
    // Withdraws the service, or gives up a start still waiting: its Done never
    // comes, and a registration that Windows makes after it is withdrawn at once.
    void stop();
    bool isRegistered() const { return m_registered; }
    const std::string& name() const { return m_name; }

private:
    struct Call;

    // Windows' threads.
    static void WINAPI onRegistered(DWORD status, void* context, PDNS_SERVICE_INSTANCE instance);
    static void WINAPI onWithdrawn(DWORD status, void* context, PDNS_SERVICE_INSTANCE instance);
    // The loop.
    static void withdraw(const std::shared_ptr<Call>& call);
    void submit();
    void onAnswer(DWORD status, const std::string& confirmedName);
    void finish(const std::string& failure);

    const DnsSdApi m_api;
    const async::PostToLoop m_post;
    std::string m_name;
    const std::string m_type;
    const std::uint16_t m_port;
    const std::string m_hostName;
    Done m_done;
    std::shared_ptr<Call> m_call;
    int m_renames = 0;
    bool m_registered = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>();
};

// This machine's name on the local network: "box.local".
std::string thisHostName();

}  // namespace mdns
