#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <QByteArray>

#include "ordelle/models/json.h"
#include "ordelle/models/tally_protocol.h"

namespace ordelle {

// A message the server sends. It is valid once made: a body must hold exactly
// the keys its type requires, or construction throws std::invalid_argument
// with a text naming the type, the required keys and the given ones.
class ProtocolData {
public:
    ProtocolData(std::string id, TallyProtocols protocol, std::optional<Json> body = std::nullopt);

    const std::string& id() const noexcept { return m_id; }
    std::string_view type() const noexcept { return traitsOf(m_protocol).type; }
    std::span<const std::string_view> bodyKeys() const noexcept {
        return traitsOf(m_protocol).bodyKeys;
    }
    const std::optional<Json>& body() const noexcept { return m_body; }

    // {"id", "type"} and, when there is a body, "body".
    Json toJson() const;
    // The compact JSON text in CP949, as written to a light. Empty when the
    // text cannot be encoded (a character outside CP949 in a nickname): such a
    // message is not sent, and one "Error occurred: " line says why.
    QByteArray toJsonBytes() const;

private:
    std::string m_id;
    TallyProtocols m_protocol;
    std::optional<Json> m_body;
};

}  // namespace ordelle
