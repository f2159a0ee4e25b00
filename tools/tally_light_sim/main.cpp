#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include "platform/error_hook/guarded_application.h"
#include "tools/tally_light_sim/light_swarm.h"
#include "tools/tally_light_sim/open_file_limit.h"
#include "tools/tally_light_sim/sim_options.h"

int main(int argc, char* argv[]) {
    qSetMessagePattern(QStringLiteral("%{message}"));
    errors::GuardedApplication<QCoreApplication> application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tally_light_sim"));
    tally_sim::raiseOpenFileLimit();

    QCommandLineParser parser;
    tally_sim::addOptions(parser);
    parser.process(application);
    const tally_sim::ReadOptions read = tally_sim::readOptions(parser);
    if (!read.options) {
        std::fprintf(stderr, "tally_light_sim: %s\n", qPrintable(read.error));
        return 2;
    }

    tally_sim::LightSwarm swarm(read.options->swarm);
    QTextStream out(stdout);
    QObject::connect(&swarm, &tally_sim::LightSwarm::report,
                     [&out](const QString& line) { out << line << Qt::endl; });
    QObject::connect(&swarm, &tally_sim::LightSwarm::finished, &application,
                     &QCoreApplication::quit, Qt::QueuedConnection);
    if (read.options->duration) {
        QTimer::singleShot(*read.options->duration, &application, &QCoreApplication::quit);
    }
    swarm.start();
    return QCoreApplication::exec();
}
