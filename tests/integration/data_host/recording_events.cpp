#include "tests/integration/data_host/recording_events.h"

#include <algorithm>

namespace data_host_testing {

void RecordingEvents::onMessageReceived(ordelle::DataMessage message) {
    if (message.type() == "handshake") {
        m_connected.insert(message.id());
    } else if (message.type() == "pong" && m_pongHandler) {
        m_pongHandler(message.id());
    } else if (message.type() == "handshake_ack2" && m_confirmHandler) {
        m_confirmHandler(message.id());
    }
    m_messages.push_back(std::move(message));
    if (m_answer) {
        m_answer(m_messages.back());
    }
}

std::int64_t RecordingEvents::connectedLightCount() {
    return static_cast<std::int64_t>(m_connected.size());
}

void RecordingEvents::onLightDisconnected(const std::string& lightId) {
    m_connected.erase(lightId);
    m_disconnected.push_back(lightId);
}

void RecordingEvents::onConnectionRefused(const std::string& /*lightId*/,
                                          std::int64_t maxConnection) {
    m_refusals.push_back(maxConnection);
}

std::vector<std::string> RecordingEvents::typesFrom(const std::string& lightId,
                                                    bool withPongs) const {
    std::vector<std::string> types;
    for (const ordelle::DataMessage& message : m_messages) {
        if (message.id() == lightId && (withPongs || message.type() != "pong")) {
            types.push_back(message.type());
        }
    }
    return types;
}

bool RecordingEvents::hasMessage(const std::string& lightId, const std::string& type) const {
    return std::ranges::any_of(m_messages, [&](const ordelle::DataMessage& message) {
        return message.id() == lightId && message.type() == type;
    });
}

}  // namespace data_host_testing
