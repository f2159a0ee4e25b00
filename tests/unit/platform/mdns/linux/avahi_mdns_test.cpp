#include "platform/mdns/linux/avahi_mdns.h"

#include <avahi-common/error.h>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/task_outcome.h"

namespace mdns {
namespace {

using testing_support::runToEnd;

// An Avahi stack whose daemon the test takes away and brings back. Its handles are checked: each
// is freed once, and none is left when the daemon goes, since the real client frees them all
// with the connection.
class ScriptedStack final : public AvahiStack {
public:
    ~ScriptedStack() override {
        EXPECT_TRUE(live.empty()) << live.size() << " handles never freed";
    }

    State state() const override { return m_state; }
    std::string description() const override { return "scripted"; }
    std::string lastError() const override { return "scripted failure"; }

    void* newGroup(AvahiGroupListener& listener) override {
        m_groups.push_back(&listener);
        return make();
    }
    int addService(void*, const std::string& name, const std::string&, std::uint16_t) override {
        published.push_back(name);
        return AVAHI_OK;
    }
    // The network takes the service at once.
    int commit(void*) override {
        m_groups.back()->onGroupState(AVAHI_ENTRY_GROUP_ESTABLISHED);
        return AVAHI_OK;
    }
    void reset(void*) override {}
    void freeGroup(void* group) override { release(group); }

    void* newBrowser(const std::string&, AvahiBrowseListener&) override {
        ++browsersMade;
        return make();
    }
    void freeBrowser(void* browser) override { release(browser); }
    void* newResolver(AvahiIfIndex, AvahiProtocol, const std::string&, const std::string&,
                      const std::string&, AvahiResolveListener&) override {
        return make();
    }
    void freeResolver(void* resolver) override { release(resolver); }
    void* newHostResolver(const std::string&, AvahiHostListener&) override { return make(); }
    void freeHostResolver(void* resolver) override { release(resolver); }

    // What the client stack does when the daemon leaves the bus.
    void loseDaemon() {
        m_state = State::lost;
        stateChanged();
        EXPECT_TRUE(live.empty()) << live.size() << " handles outlive the connection";
        m_state = State::starting;
        stateChanged();
    }
    void bringDaemonBack() {
        m_state = State::running;
        stateChanged();
    }

    std::set<void*> live;
    std::vector<std::string> published;
    int browsersMade = 0;

private:
    void* make() {
        void* handle = &m_storage.emplace_back();
        live.insert(handle);
        return handle;
    }
    void release(void* handle) {
        EXPECT_EQ(live.erase(handle), 1U) << "freed twice, or never made";
    }

    State m_state = State::running;
    std::list<int> m_storage;
    std::vector<AvahiGroupListener*> m_groups;
};

class AvahiMDnsTest : public ::testing::Test {
protected:
    AvahiMDnsTest() {
        auto owned = std::make_unique<ScriptedStack>();
        stack = owned.get();
        mdns = std::make_unique<AvahiMDns>(std::move(owned));
    }

    ScriptedStack* stack = nullptr;
    std::unique_ptr<AvahiMDns> mdns;
};

TEST_F(AvahiMDnsTest, AStartedAdvertisementIsPublishedAgainWhenTheDaemonIsBack) {
    const std::unique_ptr<Advertisement> advertised =
        mdns->createAdvertisement("tally_light_server", "_dns-service._tcp", 5123);
    const std::unique_ptr<Advertisement> stopped =
        mdns->createAdvertisement("other_server", "_dns-service._tcp", 5124);
    for (Advertisement* advertisement : {advertised.get(), stopped.get()}) {
        ASSERT_EQ(runToEnd(advertisement->ready()), nullptr);
        ASSERT_EQ(runToEnd(advertisement->start()), nullptr);
    }
    ASSERT_EQ(runToEnd(stopped->stop()), nullptr);

    stack->loseDaemon();
    EXPECT_FALSE(advertised->isReady());
    stack->bringDaemonBack();

    EXPECT_EQ(stack->published, (std::vector<std::string>{"tally_light_server", "other_server",
                                                          "tally_light_server"}));
    EXPECT_TRUE(advertised->isReady());
    EXPECT_FALSE(stopped->isReady());
}

TEST_F(AvahiMDnsTest, ABrowserBrowsesAgainAndAPendingLookupFailsWhenTheDaemonGoes) {
    const std::unique_ptr<Browser> browser = mdns->createBrowser("_dns-service._tcp");
    ASSERT_EQ(runToEnd(browser->ready()), nullptr);
    browser->start([](const BrowserEvent&) {});
    browser->resolve(ServiceInfo{.name = "tally_light_server", .type = "_dns-service._tcp"});
    const std::string host = "light.local";
    QCoro::Task<std::vector<std::string>> lookup = mdns->lookupHost(host);

    stack->loseDaemon();
    const testing_support::Outcome<std::vector<std::string>> looked = runToEnd(std::move(lookup));
    EXPECT_NE(looked.failure, nullptr);
    stack->bringDaemonBack();

    EXPECT_EQ(stack->browsersMade, 2);
    EXPECT_EQ(stack->live.size(), 1U);
}

}  // namespace
}  // namespace mdns
