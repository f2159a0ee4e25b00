#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/providers/data_host_events.h"
#include "ordelle/models/data_message.h"

namespace data_host_testing {

// The rest of the server as the data host sees it, reduced to what it was told. A light counts
// as connected from its handshake until it is reported disconnected, as in the registry.
class RecordingEvents final : public app::DataHostEvents {
public:
    using Answer = std::function<void(const ordelle::DataMessage&)>;

    void onMessageReceived(ordelle::DataMessage message) override;
    std::int64_t connectedLightCount() override;
    void onLightDisconnected(const std::string& lightId) override;
    void onConnectionRefused(const std::string& lightId, std::int64_t maxConnection) override;

    // Called with every message received, after it is recorded: a test plays the message
    // processor with it.
    void setAnswer(Answer answer) { m_answer = std::move(answer); }
    // Called with the id of every pong, as the message processor hands pongs back to the host.
    void setPongHandler(std::function<void(const std::string&)> handler) {
        m_pongHandler = std::move(handler);
    }
    // Called with the id of every "handshake_ack2", as the message processor confirms the light
    // to the host.
    void setConfirmHandler(std::function<void(const std::string&)> handler) {
        m_confirmHandler = std::move(handler);
    }

    const std::vector<ordelle::DataMessage>& messages() const noexcept { return m_messages; }
    // The types of the messages from one light, in order, pongs left out unless asked for.
    std::vector<std::string> typesFrom(const std::string& lightId, bool withPongs = false) const;
    bool hasMessage(const std::string& lightId, const std::string& type) const;
    const std::vector<std::string>& disconnected() const noexcept { return m_disconnected; }
    const std::vector<std::int64_t>& refusals() const noexcept { return m_refusals; }

private:
    std::vector<ordelle::DataMessage> m_messages;
    std::set<std::string> m_connected;
    std::vector<std::string> m_disconnected;
    std::vector<std::int64_t> m_refusals;
    Answer m_answer;
    std::function<void(const std::string&)> m_pongHandler;
    std::function<void(const std::string&)> m_confirmHandler;
};

}  // namespace data_host_testing
