#include <cstdio>
#include <memory>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include "platform/error_hook/guarded_application.h"
#include "platform/mdns/mdns.h"
#include "platform/socket_io/open_file_limit.h"
#include "tools/tally_light_sim/light_swarm.h"
#include "tools/tally_light_sim/server_finder.h"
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
    socket_io::raiseOpenFileLimit();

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
    auto print = [&out](const QString& line) {
        out << line << Qt::endl;
    };
    std::unique_ptr<tally_sim::LightSwarm> swarm;
    // A swarm given its server ends when its lights are done. One that found its server over
    // mDNS ends when the server's advertisement goes: its lights lose their connections first,
    // and what matters then is that the advertisement goes too.
    auto startSwarm = [&](tally_sim::SwarmOptions options) {
        swarm = std::make_unique<tally_sim::LightSwarm>(std::move(options));
        QObject::connect(swarm.get(), &tally_sim::LightSwarm::report, print);
        if (!read.options->findServer) {
            QObject::connect(swarm.get(), &tally_sim::LightSwarm::finished, &application,
                             &QCoreApplication::quit, Qt::QueuedConnection);
        }
        swarm->start();
    };
    if (read.options->duration) {
        QTimer::singleShot(*read.options->duration, &application, &QCoreApplication::quit);
    }
    std::unique_ptr<tally_sim::ServerFinder> finder;
    if (read.options->findServer) {
        finder = std::make_unique<tally_sim::ServerFinder>(mdns::makeMDns());
        QObject::connect(finder.get(), &tally_sim::ServerFinder::report, print);
        QObject::connect(finder.get(), &tally_sim::ServerFinder::lost, &application,
                         &QCoreApplication::quit, Qt::QueuedConnection);
        QObject::connect(finder.get(), &tally_sim::ServerFinder::found,
                         [&](const QString& address, quint16 port) {
                             tally_sim::SwarmOptions options = read.options->swarm;
                             options.host = address;
                             options.port = port;
                             startSwarm(std::move(options));
                         });
        finder->start();
    } else {
        startSwarm(read.options->swarm);
    }
    const int status = QCoreApplication::exec();
    // The lights go before the finder, whose browser may still report.
    swarm.reset();
    finder.reset();
    return status;
}
