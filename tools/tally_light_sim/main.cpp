#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include "platform/error_hook/guarded_application.h"
#include "tools/tally_light_sim/light_swarm.h"
#include "tools/tally_light_sim/open_file_limit.h"
#include "tools/tally_light_sim/sim_options.h"
#include "tools/tally_light_sim/soak_run.h"

namespace {

// Ends with status 1 when a light's question went unanswered.
int runSoak(const tally_sim::SoakOptions& options, QTextStream& out) {
    tally_sim::SoakRun soak(options);
    QObject::connect(&soak, &tally_sim::SoakRun::finished, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);
    soak.start();
    QCoreApplication::exec();
    out << "soak: " << soak.figures().summary() << Qt::endl;
    return soak.figures().lost == 0 ? 0 : 1;
}

}  // namespace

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

    QTextStream out(stdout);
    if (read.options->soak) {
        return runSoak(*read.options->soak, out);
    }
    tally_sim::LightSwarm swarm(read.options->swarm);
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
