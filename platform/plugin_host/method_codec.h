#pragma once

#include <string>
#include <variant>

#include "platform/plugin_host/encodable_value.h"

namespace plugin_host {

// A call on a method channel: the method's name and its arguments.
struct MethodCall {
    std::string method;
    EncodableValue arguments;
};

struct MethodSuccess {
    EncodableValue value;
    bool operator==(const MethodSuccess&) const = default;
};

struct MethodError {
    std::string code;
    std::string message;
    EncodableValue details;
    bool operator==(const MethodError&) const = default;
};

// The channel has no method of that name.
struct MethodNotImplemented {
    bool operator==(const MethodNotImplemented&) const = default;
};

using MethodResponse = std::variant<MethodSuccess, MethodError, MethodNotImplemented>;

// The standard method codec: a call is the method's name as a text value
// followed by the arguments; an answer is an envelope, 0 and the value for a
// success, 1 and code, message and details for an error, and no bytes at all
// for a method that is not implemented. The decoders throw CodecError.
EncodableBytes encodeMethodCall(const MethodCall& call);
MethodCall decodeMethodCall(const EncodableBytes& bytes);
EncodableBytes encodeResponse(const MethodResponse& response);
MethodResponse decodeResponse(const EncodableBytes& bytes);

}  // namespace plugin_host
