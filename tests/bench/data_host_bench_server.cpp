// The data host alone, with the least of a message processor around it: it answers a handshake
// with handshake_ack1 and a light's "state" with a "state", and takes pongs. It lets
// state_round_trip_bench measure the data host before the whole server exists, and bounds what
// the rest of the server adds.
//
//   data_host_bench_server [port]      (prints "port N" once it listens)

#include <cstdint>
#include <cstdio>
#include <string>

#include <QCoreApplication>
#include <QCoroTask>
#include <QString>

#include "app/models/timings.h"
#include "app/providers/data_host.h"
#include "app/providers/data_host_events.h"
#include "ordelle/models/color.h"
#include "ordelle/models/tally_protocol_manager.h"
#include "platform/error_hook/guarded_application.h"
#include "platform/error_hook/guarded_task.h"
#include "tools/tally_light_sim/open_file_limit.h"

namespace {

using ordelle::Json;
using ordelle::TallyProtocols;

class AnsweringEvents final : public app::DataHostEvents {
public:
    void attach(app::DataHost& host) { m_host = &host; }

    void onMessageReceived(ordelle::DataMessage message) override {
        const std::string& id = message.id();
        switch (ordelle::getByType(message.type())) {
            case TallyProtocols::handshake:
                send(id, TallyProtocols::handshake_ack1,
                     Json{{"nickname", std::to_string(++m_handshakes)},
                          {"color",
                           {{"preview", ordelle::defaultPreviewColor},
                            {"live", ordelle::defaultLiveColor}}}});
                break;
            case TallyProtocols::state:
                send(id, TallyProtocols::state, Json{{"state", "inactive"}});
                break;
            case TallyProtocols::pong:
                m_host->updatePongTime(id);
                break;
            default:
                break;
        }
    }
    // No limit: the bench decides how many lights connect.
    std::int64_t connectedLightCount() override { return 0; }
    void onLightDisconnected(const std::string&) override {}
    void onConnectionRefused(std::int64_t) override {}

private:
    void send(const std::string& id, TallyProtocols type, Json body) {
        m_host->sendMessageToClient(
            id, ordelle::makeProtocolData(id, type, std::move(body)).toJsonBytes());
    }

    app::DataHost* m_host = nullptr;
    long m_handshakes = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    qSetMessagePattern(QStringLiteral("%{message}"));
    errors::GuardedApplication<QCoreApplication> application(argc, argv);
    tally_sim::raiseOpenFileLimit();
    const quint16 port = argc > 1 ? QString::fromLocal8Bit(argv[1]).toUShort() : 0;

    AnsweringEvents events;
    app::DataHost host(events, app::Timings{}, port, [] { return std::int64_t{1'000'000}; });
    events.attach(host);
    errors::spawnGuarded([](app::DataHost& dataHost) -> QCoro::Task<void> {
        co_await dataHost.start();
        std::printf("port %u\n", dataHost.port());
        std::fflush(stdout);
    }(host));
    return QCoreApplication::exec();
}
