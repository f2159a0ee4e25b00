#include "tests/bench/bench_light.h"

#include <utility>

#include <QAbstractSocket>

#include "ordelle/models/data_message.h"
#include "ordelle/models/tally_protocol.h"
#include "ordelle/models/tally_protocol_manager.h"

namespace state_bench {
namespace {

using ordelle::Json;
using ordelle::TallyProtocols;

QByteArray encode(const std::string& id, TallyProtocols type, std::optional<Json> body = {}) {
    return ordelle::makeProtocolData(id, type, std::move(body)).toJsonBytes();
}

}  // namespace

BenchLight::BenchLight(std::string id) : m_id(std::move(id)) {
    connect(&m_socket, &QTcpSocket::connected, this, [this] {
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_socket.write(encode(m_id, TallyProtocols::handshake, Json{{"device_id", m_id}}));
    });
    connect(&m_socket, &QTcpSocket::readyRead, this, &BenchLight::onReadyRead);
    connect(&m_socket, &QAbstractSocket::stateChanged, this,
            [this](QAbstractSocket::SocketState state) {
                m_ended = m_ended || state == QAbstractSocket::UnconnectedState;
            });
}

BenchLight::~BenchLight() {
    disconnect(&m_socket, nullptr, this, nullptr);
}

void BenchLight::connectTo(const QString& host, quint16 port) {
    m_socket.connectToHost(host, port);
}

void BenchLight::sendState() {
    m_awaitingState = true;
    m_sentAt = std::chrono::steady_clock::now();
    m_socket.write(encode(m_id, TallyProtocols::state, Json{{"state", "inactive"}}));
}

void BenchLight::onReadyRead() {
    for (const QByteArray& block : m_cutter.cut(m_socket.readAll())) {
        const auto message = ordelle::DataMessage::fromBytes(ordelle::DataOrigin::server, block);
        switch (ordelle::getByType(message.type())) {
            case TallyProtocols::state:
                if (m_awaitingState) {
                    m_answeredAt = std::chrono::steady_clock::now();
                    m_awaitingState = false;
                    emit stateAnswered();
                }
                break;
            case TallyProtocols::handshake_ack1:
                m_socket.write(encode(m_id, TallyProtocols::handshake_ack2,
                                      Json{{"nickname", message.body()->at("nickname")},
                                           {"color", message.body()->at("color")}}));
                m_ready = true;
                break;
            case TallyProtocols::handshake:
                m_ready = true;
                break;
            case TallyProtocols::ping:
                m_socket.write(encode(m_id, TallyProtocols::pong));
                break;
            default:
                break;
        }
    }
}

}  // namespace state_bench
