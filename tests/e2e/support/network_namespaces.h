#pragma once

#include <string>

namespace testing_e2e {

// Two private network namespaces, "server" and "lan", joined by a veth pair
// with addresses in 198.18.0.0/15, made by the test and removed at its end.
// Names carry the PID, so that tests running at once do not meet. Nothing
// here touches the machine's own namespace beyond creating and deleting them.
class NetworkNamespaces final {
public:
    NetworkNamespaces();
    NetworkNamespaces(const NetworkNamespaces&) = delete;
    NetworkNamespaces& operator=(const NetworkNamespaces&) = delete;
    ~NetworkNamespaces();

    // Empty when the namespaces could be made, else why not.
    const std::string& failure() const { return m_failure; }

    const std::string& server() const { return m_server; }
    const std::string& lan() const { return m_lan; }
    static constexpr const char* kServerAddress = "198.18.0.1";
    static constexpr const char* kLanAddress = "198.18.0.2";

    // Takes the server's end of the cable down or up, as pulling it would.
    void setServerLink(bool up);

    // Moves the calling process into the "lan" namespace, where it plays a machine of the
    // network; false when the kernel refuses.
    bool enterLan() const;

private:
    bool run(const std::string& command);

    std::string m_server;
    std::string m_lan;
    std::string m_serverEnd;
    std::string m_lanEnd;
    std::string m_failure;
};

}  // namespace testing_e2e
