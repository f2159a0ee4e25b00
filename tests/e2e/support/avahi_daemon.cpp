#include "tests/e2e/support/avahi_daemon.h"

#include <chrono>

#include <QFile>
#include <QProcessEnvironment>

namespace testing_e2e {
namespace {

using namespace std::chrono_literals;

void write(const QString& path, const QString& text) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.toUtf8());
}

}  // namespace

AvahiDaemon::AvahiDaemon(const std::string& networkNamespace, const QString& directory)
    : m_networkNamespace(networkNamespace), m_directory(directory) {
    m_busAddress = QStringLiteral("unix:path=") + directory + QStringLiteral("/system_bus");
    write(directory + QStringLiteral("/bus.conf"),
          QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                         "Configuration 1.0//EN\"\n"
                         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                         "<busconfig>\n"
                         "  <type>system</type>\n"
                         "  <listen>%1</listen>\n"
                         "  <auth>EXTERNAL</auth>\n"
                         "  <policy context=\"default\">\n"
                         "    <allow user=\"*\"/>\n"
                         "    <allow own=\"*\"/>\n"
                         "    <allow send_destination=\"*\"/>\n"
                         "    <allow receive_sender=\"*\"/>\n"
                         "  </policy>\n"
                         "</busconfig>\n")
              .arg(m_busAddress));
    write(directory + QStringLiteral("/avahi-daemon.conf"),
          QStringLiteral("[server]\nuse-ipv4=yes\nuse-ipv6=no\nenable-dbus=yes\n"
                         "[wide-area]\nenable-wide-area=no\n"
                         "[publish]\npublish-workstation=no\npublish-hinfo=no\n"));

    m_bus = std::make_unique<ChildProcess>(
        networkNamespace, QStringLiteral("dbus-daemon"),
        QStringList{QStringLiteral("--config-file=") + directory + QStringLiteral("/bus.conf"),
                    QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                    QStringLiteral("--print-address")},
        QProcessEnvironment::systemEnvironment());
    if (!m_bus->waitForLine(QStringLiteral("unix:path="), 10s)) {
        m_failure = "the private dbus-daemon did not start: " + m_bus->output().toStdString();
        return;
    }
    startDaemon();
}

void AvahiDaemon::stopDaemon() {
    if (!m_daemon->terminate(10s)) {
        m_failure = "the avahi-daemon did not end: " + m_daemon->output().toStdString();
    }
}

void AvahiDaemon::startDaemon() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_busAddress);
    // "ip netns exec" gives the program a mount namespace of its own, where
    // the daemon's run directory is made private.
    m_daemon = std::make_unique<ChildProcess>(
        m_networkNamespace, QStringLiteral("sh"),
        QStringList{QStringLiteral("-c"),
                    QStringLiteral("mkdir -p /run/avahi-daemon && "
                                   "mount -t tmpfs tmpfs /run/avahi-daemon && "
                                   "exec avahi-daemon --no-drop-root --no-chroot --no-rlimits "
                                   "--debug -f %1/avahi-daemon.conf")
                        .arg(m_directory)},
        environment);
    if (!m_daemon->waitForLine(QStringLiteral("Server startup complete"), 15s)) {
        m_failure = "the avahi-daemon did not start: " + m_daemon->output().toStdString();
    }
}

}  // namespace testing_e2e
