#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/pauses.h"
#include "platform/mdns/linux/avahi_stack.h"
#include "platform/mdns/mdns.h"
#include "platform/mdns/next_service_name.h"

namespace mdns {

// The mDNS facility over an Avahi stack, on IPv4. Advertisements renamed by
// a conflict on the network take the next free "name (2)", "name (3)"...
class AvahiMDns final : public MDns {
public:
    explicit AvahiMDns(std::unique_ptr<AvahiStack> stack);
    ~AvahiMDns() override;

    std::unique_ptr<Advertisement> createAdvertisement(const std::string& name,
                                                       const std::string& type,
                                                       std::uint16_t port) override;
    std::unique_ptr<Browser> createBrowser(const std::string& type) override;
    QCoro::Task<std::vector<std::string>> lookupHost(const std::string& hostName) override;

    // Waits until the stack runs; fails when it failed or does not come up.
    QCoro::Task<void> waitUntilRunning();
    AvahiStack& stack() { return *m_stack; }

    // What holds handles of the stack for long (an advertisement, a browser). When the system
    // daemon goes away it frees every handle at once, before they die with the connection;
    // when the stack runs again it makes them anew.
    class StackUser {
    public:
        virtual void onStackLost() = 0;
        virtual void onStackRunning() = 0;

    protected:
        ~StackUser() = default;
    };
    void attach(StackUser& user) { m_users.push_back(&user); }
    void detach(StackUser& user) { std::erase(m_users, &user); }

private:
    class HostLookup;

    void onStackState();

    std::unique_ptr<AvahiStack> m_stack;
    std::vector<StackUser*> m_users;
    // Wakes whoever waits for a change of the stack's state.
    async::Pauses m_stateChanges;
    std::list<std::shared_ptr<HostLookup>> m_lookups;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
};

}  // namespace mdns
