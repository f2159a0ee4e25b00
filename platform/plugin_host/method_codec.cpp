#include "platform/plugin_host/method_codec.h"

#include <cstdint>

#include "platform/plugin_host/standard_codec.h"

namespace plugin_host {
namespace {

constexpr std::uint8_t successEnvelope = 0;
constexpr std::uint8_t errorEnvelope = 1;

std::string textOf(const EncodableValue& value, const char* what) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    throw CodecError(std::string(what) + " is not a text");
}

void expectEnd(const ValueReader& reader) {
    if (!reader.atEnd()) {
        throw CodecError("bytes left after the value");
    }
}

}  // namespace

EncodableBytes encodeMethodCall(const MethodCall& call) {
    EncodableBytes bytes;
    writeValue(bytes, EncodableValue(call.method));
    writeValue(bytes, call.arguments);
    return bytes;
}

MethodCall decodeMethodCall(const EncodableBytes& bytes) {
    ValueReader reader(bytes.data(), bytes.size());
    MethodCall call{textOf(reader.read(), "the method name"), reader.read()};
    expectEnd(reader);
    return call;
}

EncodableBytes encodeResponse(const MethodResponse& response) {
    EncodableBytes bytes;
    if (const auto* success = std::get_if<MethodSuccess>(&response)) {
        bytes.push_back(successEnvelope);
        writeValue(bytes, success->value);
    } else if (const auto* error = std::get_if<MethodError>(&response)) {
        bytes.push_back(errorEnvelope);
        writeValue(bytes, EncodableValue(error->code));
        // An empty message travels as null, as the other side expects.
        writeValue(bytes,
                   error->message.empty() ? EncodableValue() : EncodableValue(error->message));
        writeValue(bytes, error->details);
    }
    return bytes;
}

MethodResponse decodeResponse(const EncodableBytes& bytes) {
    if (bytes.empty()) {
        return MethodNotImplemented{};
    }
    // Doubles are aligned from the start of the whole answer, envelope byte included.
    ValueReader reader(bytes.data(), bytes.size());
    const std::uint8_t envelope = reader.readByte();
    MethodResponse response;
    if (envelope == successEnvelope) {
        response = MethodSuccess{reader.read()};
    } else if (envelope == errorEnvelope) {
        std::string code = textOf(reader.read(), "the error code");
        const EncodableValue message = reader.read();
        std::string messageText = message.isNull() ? std::string() : textOf(message, "the message");
        response = MethodError{std::move(code), std::move(messageText), reader.read()};
    } else {
        throw CodecError("unknown envelope");
    }
    expectEnd(reader);
    return response;
}

}  // namespace plugin_host
