#pragma once

#include <memory>
#include <string>

#include <QString>

#include "tests/e2e/support/child_process.h"

namespace testing_e2e {

// A private D-Bus system bus and an avahi-daemon on it, both in the given
// network namespace, with configuration files in the given directory. The
// daemon's PID file lives on a mount of its own, so that it meets no other
// daemon of the machine.
class AvahiDaemon final {
public:
    AvahiDaemon(const std::string& networkNamespace, const QString& directory);

    // The address to give as DBUS_SYSTEM_BUS_ADDRESS.
    QString busAddress() const { return m_busAddress; }
    // Empty once the daemon runs, else what went wrong.
    const std::string& failure() const { return m_failure; }

    // Ends the daemon as a system's restart does: it withdraws its records and leaves the bus,
    // which stays.
    void stopDaemon();
    // A new daemon on the same bus.
    void startDaemon();

private:
    std::string m_networkNamespace;
    QString m_directory;
    QString m_busAddress;
    std::string m_failure;
    std::unique_ptr<ChildProcess> m_bus;
    std::unique_ptr<ChildProcess> m_daemon;
};

}  // namespace testing_e2e
