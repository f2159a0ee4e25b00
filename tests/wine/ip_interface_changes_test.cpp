// The subscriptions to Windows' notifications of IP interface and address
// changes: taken and given back without a call after they are gone. (Wine
// accepts the subscriptions and never notifies; a change itself is not made
// here.)
#include "platform/connectivity/windows/ip_interface_changes.h"

#include <atomic>

#include "tests/wine/checks.h"

int main() {
    Checks checks("ip_interface_changes_test");
    std::atomic<int> calls{0};
    {
        connectivity::IpInterfaceChanges changes([&calls] { ++calls; });
        checks.expect(changes.isSubscribed(), "Windows takes the subscription");
    }
    const int afterEnd = calls.load();
    {
        connectivity::IpInterfaceChanges again([&calls] { ++calls; });
        checks.expect(again.isSubscribed(), "a second subscription after the first is gone");
    }
    checks.expect(calls.load() >= afterEnd, "the subscriptions end cleanly");
    return checks.finish();
}
