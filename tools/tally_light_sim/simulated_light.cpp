#include "tools/tally_light_sim/simulated_light.h"

#include <chrono>
#include <utility>

#include <QAbstractSocket>
#include <QTimer>

#include "ordelle/models/tally_protocol.h"
#include "ordelle/models/tally_protocol_manager.h"
#include "tools/tally_light_sim/reset_on_close.h"

namespace tally_sim {
namespace {

using ordelle::Json;
using ordelle::TallyProtocols;

// Long enough that the server reads the two parts of a split message separately.
constexpr std::chrono::milliseconds splitPause{50};

// Text outside any object, an object that is not JSON, a message without an id and one of a
// type that does not exist: none of it is a message, and none of it unbalances the braces.
QByteArray garbage() {
    return QByteArrayLiteral(
        "hello\r\n{nonsense}{\"id\":\"\",\"type\":\"pong\"}{\"id\":\"x\",\"type\":\"bogus\"}\n");
}

// Inside the first two-byte character when there is one, so that the server must join a
// character from two reads; else in the middle.
qsizetype splitPoint(const QByteArray& bytes) {
    for (qsizetype index = 0; index + 1 < bytes.size(); ++index) {
        if (static_cast<unsigned char>(bytes[index]) >= 0x81) {
            return index + 1;
        }
    }
    return bytes.size() / 2;
}

QString text(const Json& value) {
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

QString colorText(const Json& color) {
    const auto hex = [](const Json& value) {
        return value.is_number_unsigned()
                   ? QStringLiteral("0x%1").arg(value.get<quint32>(), 8, 16, QLatin1Char('0'))
                   : text(value);
    };
    if (!color.is_object() || !color.contains("preview") || !color.contains("live")) {
        return text(color);
    }
    return "preview " + hex(color.at("preview")) + ", live " + hex(color.at("live"));
}

QByteArray encode(const std::string& id, TallyProtocols type, std::optional<Json> body = {}) {
    return ordelle::makeProtocolData(id, type, std::move(body)).toJsonBytes();
}

}  // namespace

SimulatedLight::SimulatedLight(std::string deviceId, LightBehaviour behaviour, QObject* parent)
    : QObject(parent), m_deviceId(std::move(deviceId)), m_behaviour(std::move(behaviour)) {
    connect(&m_socket, &QTcpSocket::connected, this, &SimulatedLight::onConnected);
    connect(&m_socket, &QTcpSocket::readyRead, this, &SimulatedLight::onReadyRead);
    connect(&m_socket, &QAbstractSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) {
                if (error != QAbstractSocket::RemoteHostClosedError) {
                    say("connection error: " + m_socket.errorString());
                }
            });
    connect(&m_socket, &QAbstractSocket::stateChanged, this,
            [this](QAbstractSocket::SocketState state) {
                if (state == QAbstractSocket::UnconnectedState) {
                    onEnded();
                }
            });
}

SimulatedLight::~SimulatedLight() {
    // The socket closes as it is destroyed, after the light's own members: its last signals
    // must not reach the light then.
    disconnect(&m_socket, nullptr, this, nullptr);
}

bool SimulatedLight::isConnected() const {
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

void SimulatedLight::connectTo(const QString& host, quint16 port) {
    m_socket.connectToHost(host, port);
}

void SimulatedLight::send(const ordelle::ProtocolData& message) {
    write({message.toJsonBytes(), false});
}

void SimulatedLight::disconnectFromServer() {
    m_socket.disconnectFromHost();
}

void SimulatedLight::resetConnection() {
    setResetOnClose(m_socket.socketDescriptor());
    m_socket.abort();
}

void SimulatedLight::fallSilent() {
    m_silent = true;
}

void SimulatedLight::onConnected() {
    // Lights send small messages and wait for answers.
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    say("connected");
    if (m_behaviour.sendGarbage) {
        write({garbage(), false});
    }
    write({encode(m_deviceId, TallyProtocols::handshake, Json{{"device_id", m_deviceId}}),
           m_behaviour.splitMessages});
}

void SimulatedLight::onReadyRead() {
    for (const QByteArray& block : m_cutter.cut(m_socket.readAll())) {
        m_received.push_back(ordelle::DataMessage::fromBytes(ordelle::DataOrigin::server, block));
        if (m_received.size() == 1) {
            emit answered();
        }
        handle(m_received.back());
    }
}

void SimulatedLight::onEnded() {
    if (m_hasEnded) {
        return;
    }
    m_hasEnded = true;
    say("disconnected");
    emit ended();
}

void SimulatedLight::handle(const ordelle::DataMessage& message) {
    if (message.error()) {
        say("unreadable message: " + QString::fromStdString(*message.error()));
        return;
    }
    const TallyProtocols type = message.protocol();
    const Json* body = message.body();
    switch (type) {
        case TallyProtocols::handshake_ack1: {
            say("nickname " + text(body->at("nickname")) + ", " + colorText(body->at("color")));
            if (m_behaviour.dropInHandshake) {
                m_socket.abort();
                break;
            }
            if (m_behaviour.withholdConfirmation) {
                break;
            }
            QByteArray confirmation =
                encode(m_deviceId, TallyProtocols::handshake_ack2,
                       Json{{"nickname", body->at("nickname")}, {"color", body->at("color")}});
            if (m_behaviour.joinMessages) {
                confirmation += encode(m_deviceId, TallyProtocols::pong);
            }
            write({confirmation, false});
            if (m_behaviour.renameTo) {
                write({encode(m_deviceId, TallyProtocols::nickname,
                              Json{{"nickname", *m_behaviour.renameTo}}),
                       m_behaviour.splitMessages});
            }
            break;
        }
        case TallyProtocols::ping:
            if (m_behaviour.answerPings) {
                write({encode(m_deviceId, TallyProtocols::pong), false});
            }
            break;
        case TallyProtocols::state:
            say("state " + text(body->at("state")));
            answer(TallyProtocols::state_ack, "state", body->at("state"));
            emit stateReceived();
            break;
        case TallyProtocols::color:
            say("color " + colorText(body->at("color")));
            answer(TallyProtocols::color_ack, "color", body->at("color"));
            break;
        case TallyProtocols::nickname:
            say("nickname " + text(body->at("nickname")));
            answer(TallyProtocols::nickname_ack, "nickname", body->at("nickname"));
            break;
        case TallyProtocols::nickname_ack:
            say("renamed " + text(body->at("nickname")));
            break;
        default:
            say("unexpected " + QString::fromStdString(message.type()));
            break;
    }
}

void SimulatedLight::answer(TallyProtocols type, const char* key, const Json& value) {
    write({encode(m_deviceId, type, Json{{key, value}}), false});
}

void SimulatedLight::write(Block block) {
    if (m_silent || block.bytes.isEmpty()) {
        // The protocol code could not encode it (and said why).
        return;
    }
    if (m_splitPending) {
        m_heldBack.push_back(std::move(block));
        return;
    }
    if (!block.split) {
        m_socket.write(block.bytes);
        m_socket.flush();
        return;
    }
    const qsizetype cut = splitPoint(block.bytes);
    m_socket.write(block.bytes.first(cut));
    m_socket.flush();
    m_splitPending = true;
    QTimer::singleShot(splitPause, this, [this, rest = block.bytes.sliced(cut)] {
        m_socket.write(rest);
        m_socket.flush();
        m_splitPending = false;
        while (!m_heldBack.empty() && !m_splitPending) {
            Block next = std::move(m_heldBack.front());
            m_heldBack.pop_front();
            write(std::move(next));
        }
    });
}

void SimulatedLight::say(const QString& line) {
    emit report(QString::fromStdString(m_deviceId) + " " + line);
}

}  // namespace tally_sim
