#include "tools/tally_light_sim/hostile_peer.h"

#include <utility>

#include <QAbstractSocket>

#include "ordelle/models/json.h"
#include "ordelle/models/protocol_data.h"
#include "ordelle/models/tally_protocol.h"

namespace tally_sim {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds reconnectPause{500};

using ordelle::Json;
using ordelle::TallyProtocols;

Json handshakeBody(const std::string& deviceId) {
    return Json{{"device_id", deviceId}};
}

Json nicknameBody(const std::string& nickname) {
    return Json{{"nickname", nickname}};
}

Json confirmationBody(const std::string& nickname) {
    return Json{{"nickname", nickname}, {"color", Json{{"preview", 0}, {"live", 0}}}};
}

}  // namespace

HostilePeer::HostilePeer(Kind kind, std::string deviceId, QString host, quint16 port,
                         std::int64_t& connections, QObject* parent)
    : QObject(parent),
      m_kind(kind),
      m_deviceId(std::move(deviceId)),
      m_host(std::move(host)),
      m_port(port),
      m_connections(connections) {
    m_reconnectTimer.setSingleShot(true);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &HostilePeer::connectAgain);
    connect(&m_actTimer, &QTimer::timeout, this, &HostilePeer::act);
    connect(&m_socket, &QTcpSocket::connected, this, &HostilePeer::onConnected);
    connect(&m_socket, &QAbstractSocket::stateChanged, this,
            [this](QAbstractSocket::SocketState state) {
                if (state == QAbstractSocket::UnconnectedState) {
                    m_actTimer.stop();
                    if (!m_stopped) {
                        m_reconnectTimer.start(reconnectPause);
                    }
                }
            });
    if (m_kind == Kind::neverReading) {
        // Qt stops reading from the system once this much is buffered: the answers pile up in
        // the server.
        m_socket.setReadBufferSize(1);
    }
}

void HostilePeer::start() {
    connectAgain();
}

void HostilePeer::stop() {
    m_stopped = true;
    m_actTimer.stop();
    m_reconnectTimer.stop();
    disconnect(&m_socket, nullptr, this, nullptr);
    m_socket.abort();
}

void HostilePeer::connectAgain() {
    ++m_connections;
    m_step = 0;
    m_socket.connectToHost(m_host, m_port);
}

void HostilePeer::onConnected() {
    switch (m_kind) {
        case Kind::garbage:
            m_actTimer.start(100ms);
            break;
        case Kind::unfinishedObject:
            m_socket.write(R"({"id":")");
            m_actTimer.start(20ms);
            break;
        case Kind::deepNesting:
            m_socket.write(R"({"id":"x","type":"state","body":)");
            m_actTimer.start(20ms);
            break;
        case Kind::oneByteASecond:
            m_actTimer.start(1s);
            break;
        case Kind::connectAndWait:
            break;
        case Kind::neverReading:
            send(TallyProtocols::handshake, handshakeBody(m_deviceId));
            // As often as a busy light asks; the answers pile up all the same.
            m_actTimer.start(200ms);
            break;
        case Kind::madeUpIds:
            m_actTimer.start(50ms);
            break;
        case Kind::spoofedId:
            m_actTimer.start(300ms);
            break;
        case Kind::hoarder: {
            const std::string id = madeUpId();
            m_socket.write(ordelle::ProtocolData(id, TallyProtocols::pong).toJsonBytes());
            break;
        }
        case Kind::byteDripper:
            m_actTimer.start(400ms);
            break;
    }
}

void HostilePeer::act() {
    ++m_step;
    switch (m_kind) {
        case Kind::garbage:
            m_socket.write(QByteArray(200, static_cast<char>('a' + m_step % 26)) + "}{\"x\"::]");
            break;
        case Kind::unfinishedObject:
            m_socket.write(QByteArray(4 * 1024, 'a'));
            break;
        case Kind::deepNesting:
            m_socket.write(QByteArray(1024, '['));
            break;
        case Kind::oneByteASecond:
        case Kind::byteDripper:
            m_socket.write(m_step % 2 == 0 ? "{" : "\"");
            break;
        case Kind::connectAndWait:
        case Kind::hoarder:
            break;
        case Kind::neverReading:
            send(TallyProtocols::state, Json{{"state", "live"}});
            break;
        case Kind::madeUpIds: {
            const std::string id = madeUpId();
            m_socket.write(ordelle::ProtocolData(id, TallyProtocols::handshake, handshakeBody(id))
                               .toJsonBytes());
            break;
        }
        case Kind::spoofedId:
            // What a light says once it holds its place, from a connection that never
            // hand-shook under the id.
            switch (m_step % 3) {
                case 0:
                    send(TallyProtocols::nickname, nicknameBody("spoofed"));
                    break;
                case 1:
                    send(TallyProtocols::handshake_ack2, confirmationBody("spoofed"));
                    break;
                default:
                    send(TallyProtocols::state, Json{{"state", "live"}});
                    break;
            }
            break;
    }
}

void HostilePeer::send(TallyProtocols type, std::optional<Json> body) {
    m_socket.write(ordelle::ProtocolData(m_deviceId, type, std::move(body)).toJsonBytes());
}

std::string HostilePeer::madeUpId() {
    return m_deviceId + "-" + std::to_string(++m_madeUpIds);
}

}  // namespace tally_sim
