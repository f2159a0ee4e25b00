#pragma once

#include <string>

#include <QByteArray>
#include <QCoroTask>

namespace app {

// The server's hold on the lights' connections: the data host as the rest of
// the server uses it. The real one listens on TCP; tests use a fake.
class LightConnections {
public:
    virtual ~LightConnections() = default;

    // Starts listening; fails when the port cannot be bound.
    virtual QCoro::Task<void> start() = 0;
    // Stops listening; the connections already accepted stay open.
    virtual QCoro::Task<void> stop() = 0;
    // Whether it is listening.
    virtual bool isRunning() const = 0;
    // Closes every recorded connection, without marking or logging anything.
    virtual QCoro::Task<void> stopAllSockets() = 0;

    // Writes the bytes as one block to the light's connection; nothing when
    // the light has no recorded connection.
    virtual void sendMessageToClient(const std::string& lightId, const QByteArray& bytes) = 0;
    // Records that the light answered a ping.
    virtual void updatePongTime(const std::string& lightId) = 0;
    // The light confirmed its handshake on its connection: the connection has earned its place
    // and no longer counts among those that wait for their light. Nothing to do for hosts that
    // bound no such connections.
    virtual void confirmLight(const std::string& /*lightId*/) {}
};

}  // namespace app
