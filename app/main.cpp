#include <QCoreApplication>

#include "platform/error_hook/guarded_application.h"
#include "platform/state/container.h"
#include "platform/state/logger.h"

int main(int argc, char* argv[]) {
    // Diagnostics are plain lines: the text alone, without category prefixes.
    qSetMessagePattern(QStringLiteral("%{message}"));

    errors::GuardedApplication<QCoreApplication> application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tally_server"));

    state::Logger logger;
    state::Container container(&logger);

    return QCoreApplication::exec();
}
