#include "tools/tally_light_sim/sim_options.h"

#include <QCommandLineOption>
#include <QStringList>

namespace tally_sim {
namespace {

namespace names {
const QString host = QStringLiteral("host");
const QString port = QStringLiteral("port");
const QString id = QStringLiteral("id");
const QString count = QStringLiteral("count");
const QString connectRate = QStringLiteral("connect-rate");
const QString duration = QStringLiteral("duration");
const QString noPong = QStringLiteral("no-pong");
const QString noConfirm = QStringLiteral("no-confirm");
const QString garbage = QStringLiteral("garbage");
const QString split = QStringLiteral("split");
const QString join = QStringLiteral("join");
const QString rename = QStringLiteral("rename");
const QString soak = QStringLiteral("soak");
const QString hostile = QStringLiteral("hostile");
const QString seed = QStringLiteral("seed");
}  // namespace names

// A whole number from min to max, or nothing.
std::optional<long long> wholeNumber(const QString& text, long long min, long long max) {
    bool ok = false;
    const long long value = text.toLongLong(&ok);
    if (!ok || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void addOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "Simulates tally lights for the tally server: each light connects to the server, "
        "hand-shakes with its device id, confirms the handshake, answers pings and acknowledges "
        "every state, colour and nickname it is given, printing one line for each.\n"
        "The fault options make the lights misbehave on purpose.\n"
        "The program ends after --duration, or when every light's connection has ended; "
        "with the server found over mDNS, when the server's advertisement goes instead.\n"
        "With --soak, the lights churn instead: each connects, hand-shakes, asks for its state "
        "now and then and waits for the answer, drops in one of the ways real lights drop and "
        "comes back, beside --hostile peers that try to hold the server. After --duration "
        "(default 60 s) the program prints its figures and ends with status 1 when an answer "
        "was lost."));
    parser.addHelpOption();
    parser.addOptions({
        {names::host,
         QStringLiteral("Address of the server. Without it the server is found over mDNS, as a "
                        "light finds it."),
         QStringLiteral("address")},
        {names::port, QStringLiteral("Port of the server (default 5123)."), QStringLiteral("port"),
         QStringLiteral("5123")},
        {names::id,
         QStringLiteral("Device id of the light (default SIM). With --count above 1, the lights "
                        "are <id>1, <id>2, ..."),
         QStringLiteral("id"), QStringLiteral("SIM")},
        {names::count, QStringLiteral("Number of lights (default 1)."), QStringLiteral("n"),
         QStringLiteral("1")},
        {names::connectRate,
         QStringLiteral("Lights that start connecting per second (default 100)."),
         QStringLiteral("n"), QStringLiteral("100")},
        {names::duration,
         QStringLiteral("Stop after this many seconds (fractions allowed). Without it the "
                        "program runs until every connection has ended."),
         QStringLiteral("seconds")},
        {names::noPong, QStringLiteral("Fault: never answer a ping.")},
        {names::noConfirm,
         QStringLiteral("Fault: never confirm the handshake, but stay and answer pings: the "
                        "server keeps the light connecting.")},
        {names::garbage,
         QStringLiteral("Fault: before the handshake, send a block that holds no valid message.")},
        {names::split,
         QStringLiteral("Fault: send the handshake and the renaming message each in two writes, "
                        "cut inside the first Korean character when there is one.")},
        {names::join, QStringLiteral("Fault: send the handshake_ack2 and a pong in one write.")},
        {names::rename,
         QStringLiteral("After the handshake, ask the server to rename the light to this "
                        "nickname (Korean allowed)."),
         QStringLiteral("nickname")},
        {names::soak, QStringLiteral("Run a soak: churning lights and hostile peers.")},
        {names::hostile,
         QStringLiteral(
             "Soak: number of hostile peers (default 24), of ten kinds in turn: garbage, "
             "an unfinished object past 64 KiB, deep nesting, one byte a second, "
             "connect-and-wait, never reading, made-up ids, a spoofed light's id, "
             "a pong then silence, one byte every 0.4 s."),
         QStringLiteral("n"), QStringLiteral("24")},
        {names::seed, QStringLiteral("Soak: seed of the lights' random choices (default 1)."),
         QStringLiteral("n"), QStringLiteral("1")},
    });
}

ReadOptions readOptions(const QCommandLineParser& parser) {
    SimOptions options;
    SwarmOptions& swarm = options.swarm;
    options.findServer = !parser.isSet(names::host);
    if (!options.findServer) {
        swarm.host = parser.value(names::host);
    }
    swarm.deviceId = parser.value(names::id).toStdString();
    if (swarm.deviceId.empty()) {
        return {std::nullopt, QStringLiteral("--id must not be empty")};
    }
    const auto port = wholeNumber(parser.value(names::port), 1, 65535);
    if (!port) {
        return {std::nullopt, QStringLiteral("--port must be a number from 1 to 65535")};
    }
    swarm.port = static_cast<quint16>(*port);
    const auto count = wholeNumber(parser.value(names::count), 1, 100'000);
    if (!count) {
        return {std::nullopt, QStringLiteral("--count must be a number from 1 to 100000")};
    }
    swarm.count = static_cast<int>(*count);
    const auto rate = wholeNumber(parser.value(names::connectRate), 1, 1000);
    if (!rate) {
        return {std::nullopt, QStringLiteral("--connect-rate must be a number from 1 to 1000")};
    }
    swarm.connectRate = static_cast<int>(*rate);
    if (parser.isSet(names::duration)) {
        bool ok = false;
        const double seconds = parser.value(names::duration).toDouble(&ok);
        if (!ok || seconds <= 0 || seconds > 7 * 24 * 3600) {
            return {std::nullopt,
                    QStringLiteral("--duration must be a positive number of seconds")};
        }
        options.duration = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    }
    swarm.behaviour.answerPings = !parser.isSet(names::noPong);
    swarm.behaviour.withholdConfirmation = parser.isSet(names::noConfirm);
    swarm.behaviour.sendGarbage = parser.isSet(names::garbage);
    swarm.behaviour.splitMessages = parser.isSet(names::split);
    swarm.behaviour.joinMessages = parser.isSet(names::join);
    if (parser.isSet(names::rename)) {
        swarm.behaviour.renameTo = parser.value(names::rename).toStdString();
    }
    if (parser.isSet(names::soak)) {
        // A soak measures one known server; finding one over mDNS is not part of it.
        if (options.findServer) {
            return {std::nullopt, QStringLiteral("--soak needs --host")};
        }
        const auto hostile = wholeNumber(parser.value(names::hostile), 0, 10'000);
        const auto seed = wholeNumber(parser.value(names::seed), 0, 0xFFFFFFFF);
        if (!hostile || !seed) {
            return {std::nullopt,
                    QStringLiteral("--hostile and --seed must be whole numbers (hostile at most "
                                   "10000)")};
        }
        options.soak = SoakOptions{
            .host = swarm.host,
            .port = swarm.port,
            .deviceIdPrefix = swarm.deviceId,
            .lights = swarm.count,
            .hostilePeers = static_cast<int>(*hostile),
            .duration = options.duration.value_or(SoakOptions{}.duration),
            .seed = static_cast<quint32>(*seed),
        };
    }
    return {std::move(options), {}};
}

}  // namespace tally_sim
