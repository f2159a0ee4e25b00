#pragma once

#include <string>

#include "platform/plugin_host/binary_messenger.h"
#include "platform/plugin_host/method_codec.h"

namespace plugin_host {

// The answer to one method call. It is given once: a second answer throws
// std::logic_error.
class MethodResult final {
public:
    explicit MethodResult(BinaryReply reply) : m_reply(std::move(reply)) {}

    void success(const EncodableValue& value = EncodableValue());
    void error(const std::string& code, const std::string& message = std::string(),
               const EncodableValue& details = EncodableValue());
    void notImplemented();

private:
    void answer(const MethodResponse& response);

    BinaryReply m_reply;
    bool m_answered = false;
};

}  // namespace plugin_host
