#include "tests/support/linux/private_network.h"

#include <cerrno>
#include <cstring>
#include <sched.h>

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace testing_support {

void enterPrivateNetwork() {
    ASSERT_EQ(unshare(CLONE_NEWNET), 0)
        << "cannot make a private network namespace (" << std::strerror(errno)
        << "); this test needs root or CAP_SYS_ADMIN, as CI has";
    ip({"link", "set", "lo", "up"});
}

void ip(const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments) {
        list << QString::fromStdString(argument);
    }
    QProcess process;
    process.start(QStringLiteral("ip"), list);
    ASSERT_TRUE(process.waitForFinished(10'000)) << "ip did not finish";
    ASSERT_EQ(process.exitCode(), 0) << "ip " << list.join(' ').toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
}

}  // namespace testing_support
