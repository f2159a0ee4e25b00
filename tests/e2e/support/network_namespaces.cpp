#include "tests/e2e/support/network_namespaces.h"

#include <cstdlib>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace testing_e2e {

NetworkNamespaces::NetworkNamespaces() {
    const std::string pid = std::to_string(getpid());
    m_server = "tally-srv-" + pid;
    m_lan = "tally-lan-" + pid;
    // Interface names are at most 15 characters.
    m_serverEnd = "ts" + pid;
    m_lanEnd = "tl" + pid;
    const bool made =
        run("ip netns add " + m_server) && run("ip netns add " + m_lan) &&
        run("ip link add " + m_serverEnd + " netns " + m_server + " type veth peer name " +
            m_lanEnd + " netns " + m_lan) &&
        run("ip -n " + m_server + " addr add " + kServerAddress + "/24 dev " + m_serverEnd) &&
        run("ip -n " + m_lan + " addr add " + kLanAddress + "/24 dev " + m_lanEnd) &&
        run("ip -n " + m_server + " link set lo up") && run("ip -n " + m_lan + " link set lo up") &&
        run("ip -n " + m_server + " link set " + m_serverEnd + " up") &&
        run("ip -n " + m_lan + " link set " + m_lanEnd + " up");
    if (!made) {
        m_failure = "cannot make the network namespaces " + m_server + " and " + m_lan +
                    " (this test needs root, as CI runs it, and iproute2)";
    }
}

NetworkNamespaces::~NetworkNamespaces() {
    // Deleting a namespace deletes the veth end in it, and with it the pair.
    run("ip netns del " + m_server + " 2>/dev/null");
    run("ip netns del " + m_lan + " 2>/dev/null");
}

void NetworkNamespaces::setServerLink(bool up) {
    run("ip -n " + m_server + " link set " + m_serverEnd + (up ? " up" : " down"));
}

bool NetworkNamespaces::enterLan() const {
    const int descriptor = open(("/var/run/netns/" + m_lan).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool entered = setns(descriptor, CLONE_NEWNET) == 0;
    close(descriptor);
    return entered;
}

bool NetworkNamespaces::run(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

}  // namespace testing_e2e
