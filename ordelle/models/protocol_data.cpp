#include "ordelle/models/protocol_data.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <QLoggingCategory>

#include "ordelle/utils/cp949_codec.h"

Q_LOGGING_CATEGORY(lcProtocol, "tally.protocol")

namespace ordelle {
namespace {

template <class Keys>
std::string joined(const Keys& keys) {
    std::string text;
    for (const auto& key : keys) {
        if (!text.empty()) {
            text += ", ";
        }
        text += key;
    }
    return text;
}

[[noreturn]] void throwBodyMismatch(std::string_view problem, const ProtocolData& data,
                                    const Json& body) {
    std::vector<std::string> inputKeys;
    for (const auto& member : body.items()) {
        inputKeys.push_back(member.key());
    }
    throw std::invalid_argument(std::string(problem) + " (type: " + std::string(data.type()) +
                                ", body keys : [" + joined(data.bodyKeys()) + "], input keys : (" +
                                joined(inputKeys) + "))");
}

}  // namespace

ProtocolData::ProtocolData(std::string id, TallyProtocols protocol, std::optional<Json> body)
    : m_id(std::move(id)), m_protocol(protocol), m_body(std::move(body)) {
    if (!m_body) {
        return;
    }
    if (!m_body->is_object() || m_body->size() != bodyKeys().size()) {
        throwBodyMismatch("invalid body length", *this, *m_body);
    }
    for (const auto& member : m_body->items()) {
        if (std::ranges::find(bodyKeys(), member.key()) == bodyKeys().end()) {
            throwBodyMismatch("invalid key", *this, *m_body);
        }
    }
}

Json ProtocolData::toJson() const {
    Json json = {{"id", m_id}, {"type", type()}};
    if (m_body) {
        json["body"] = *m_body;
    }
    return json;
}

QByteArray ProtocolData::toJsonBytes() const {
    try {
        // Compact, and non-ASCII written as itself so that it reaches the wire
        // as CP949 codes rather than as escapes. Written piece by piece, the
        // same text as toJson().dump() without copying the body first.
        std::string text =
            "{\"id\":" + Json(m_id).dump() + ",\"type\":\"" + std::string(type()) + "\"";
        if (m_body) {
            text += ",\"body\":" + m_body->dump();
        }
        text += '}';
        const std::string bytes = cp949::encode(text);
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    } catch (const std::exception& error) {
        qCDebug(lcProtocol).noquote() << "Error occurred: " + QString::fromStdString(error.what());
        return {};
    }
}

}  // namespace ordelle
