#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ordelle/models/data_message.h"

namespace app {

// The longest id or nickname that a peer may give a light, in bytes as the lights write them
// (CP949). Every id and nickname a peer gives may end up in the registry, in its box and on the
// operator's screen; a real light's fit many times over.
inline constexpr std::size_t maxPeerTextBytes = 64;

// The size in CP949 of text that came from CP949: one byte for each ASCII character, two for
// each other one.
std::size_t cp949Size(std::string_view utf8);

// Why a peer may not give the message's id, or a nickname in its body; none when it may. Both
// are stored and sent back to the light, so each must be short and fit the lights' own rule for
// text (a JSON escape names any character, also one that the lights' code page lacks): a name
// that cannot be written would leave the light without an answer to its next handshake.
std::optional<std::string> peerTextRefusal(const ordelle::DataMessage& message);

}  // namespace app
