#pragma once

#include <optional>
#include <string>

#include "ordelle/models/json.h"
#include "ordelle/models/protocol_data.h"
#include "ordelle/models/tally_protocol.h"

namespace ordelle {

// TallyProtocolManager: the rules of the protocol, which received objects are
// messages, whom they come from, and how the server's own messages are made.
// They hold nothing, so they are plain functions.

// The type of a valid message: the object has "id" and "type", names a known type and carries
// every body key that type requires; unknown for any other object. The type string is read
// here once, so that nothing downstream compares strings again. Throws std::invalid_argument
// when a member has the wrong JSON type ("type" not a text, a needed "body" not an object).
TallyProtocols validProtocolOf(const Json& message);

// The light a valid message is about: a non-empty "id"; else a non-empty
// "device_id" of the body; else empty. Throws std::invalid_argument when
// "id" is not a text or the body's members are of the wrong type.
std::string findIdFromMessage(const Json& message);

ProtocolData makeProtocolData(std::string id, TallyProtocols protocol,
                              std::optional<Json> body = std::nullopt);

}  // namespace ordelle
