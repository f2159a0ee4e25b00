#pragma once

#include <optional>
#include <string>

#include "ordelle/models/json.h"
#include "ordelle/models/tally_light.h"
#include "ordelle/models/tally_protocol.h"

namespace app {

// The bodies the server sends a light, built from its record. Keys in the
// order the wire fixes; a nickname as the lights can take it.
ordelle::Json stateBody(const ordelle::TallyLight& light);
ordelle::Json colorBody(const ordelle::TallyLight& light);
ordelle::Json nicknameBody(const std::string& nickname);
ordelle::Json handshakeAck1Body(const ordelle::TallyLight& light);
// The body of a "state", "color" or "nickname" message (or of its acknowledgement) that tells
// the light that part of its record; none for any other type.
std::optional<ordelle::Json> currentBody(ordelle::TallyProtocols type,
                                         const ordelle::TallyLight& light);

}  // namespace app
