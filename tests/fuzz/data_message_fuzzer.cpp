#include <cstddef>
#include <cstdint>

#include "ordelle/models/data_message.h"
#include "ordelle/utils/cp949_codec.h"

// Any block a peer can send: decoding must end in a message (good or with its
// error), and whatever decoded must survive its text form and, where CP949
// can write it (escapes may name characters outside the code page), a round
// trip through the encoder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ordelle::DataMessage message = ordelle::DataMessage::fromBytes(
        ordelle::DataOrigin::client, QByteArrayView(data, static_cast<qsizetype>(size)));
    const std::string text = ordelle::toString(message);
    if (!message.error()) {
        std::string reencoded;
        try {
            reencoded = ordelle::cp949::encode(message.message().dump());
        } catch (const ordelle::cp949::Cp949Error&) {
            return 0;
        }
        const ordelle::DataMessage again =
            ordelle::DataMessage::fromBytes(ordelle::DataOrigin::client, QByteArrayView(reencoded));
        if (!(again == message)) {
            __builtin_trap();
        }
    }
    return static_cast<int>(text.size() > size + 1000000);
}
