#pragma once

#include <deque>
#include <string>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QtGlobal>

#include "ordelle/models/data_message.h"
#include "ordelle/models/json.h"
#include "ordelle/models/protocol_data.h"
#include "ordelle/models/tally_protocol.h"
#include "ordelle/utils/json_object_cutter.h"
#include "tools/tally_light_sim/light_behaviour.h"

namespace tally_sim {

// One tally light on a TCP connection: it hand-shakes with its device id, confirms what the
// server sends it, answers pings, and reports in plain lines what it is told.
class SimulatedLight final : public QObject {
    Q_OBJECT

public:
    SimulatedLight(std::string deviceId, LightBehaviour behaviour, QObject* parent = nullptr);
    ~SimulatedLight() override;

    const std::string& deviceId() const noexcept { return m_deviceId; }
    bool isConnected() const;
    // Every message the server sent, in order, pings included.
    const std::vector<ordelle::DataMessage>& received() const noexcept { return m_received; }

    void connectTo(const QString& host, quint16 port);
    // Sends one message of the light's own, as one block.
    void send(const ordelle::ProtocolData& message);
    // Closes the connection from the light's side.
    void disconnectFromServer();
    // Ends the connection with a reset instead of a close, as a light that crashes.
    void resetConnection();
    // From now on the light writes nothing, not even a pong, as one that lost its power; the
    // connection stays open until the server closes it.
    void fallSilent();

signals:
    // A line for the operator: what the light was told or what happened to it.
    void report(const QString& line);
    // The first message from the server arrived (for a server, the answer to the handshake).
    void answered();
    // The connection ended, or could not be made.
    void ended();
    // A message of type "state" arrived: an answer to a state request, or an order.
    void stateReceived();

private:
    void onConnected();
    void onReadyRead();
    void onEnded();
    void handle(const ordelle::DataMessage& message);
    // One block to write; a split one goes out in two parts with a pause between them.
    struct Block {
        QByteArray bytes;
        bool split = false;
    };

    void answer(ordelle::TallyProtocols type, const char* key, const ordelle::Json& value);
    void write(Block block);
    void say(const QString& line);

    const std::string m_deviceId;
    const LightBehaviour m_behaviour;
    QTcpSocket m_socket;
    ordelle::JsonObjectCutter m_cutter;
    std::vector<ordelle::DataMessage> m_received;
    // Blocks held back while the second part of a split message waits, so that nothing
    // lands between the two parts.
    std::deque<Block> m_heldBack;
    bool m_splitPending = false;
    bool m_silent = false;
    bool m_hasEnded = false;
};

}  // namespace tally_sim
