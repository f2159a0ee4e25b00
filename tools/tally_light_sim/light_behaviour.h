#pragma once

#include <optional>
#include <string>

namespace tally_sim {

// How a simulated light behaves; everything but the default is a fault on purpose.
struct LightBehaviour {
    // Answer every ping with a pong; a light that stops answering is dropped by the server.
    bool answerPings = true;
    // Before the handshake, write a block of bytes that hold no valid message.
    bool sendGarbage = false;
    // Write the handshake and the renaming message each in two parts, cut inside the first
    // two-byte character when there is one.
    bool splitMessages = false;
    // Write the handshake_ack2 and a pong in one block.
    bool joinMessages = false;
    // After the handshake, ask the server to rename the light.
    std::optional<std::string> renameTo;
    // Close the connection when the answer to the handshake arrives, instead of confirming it.
    bool dropInHandshake = false;
    // Never confirm the handshake (no handshake_ack2), yet stay and answer pings: the server
    // keeps the light as connecting.
    bool withholdConfirmation = false;
};

}  // namespace tally_sim
