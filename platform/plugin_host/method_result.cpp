#include "platform/plugin_host/method_result.h"

#include <stdexcept>

namespace plugin_host {

void MethodResult::success(const EncodableValue& value) {
    answer(MethodSuccess{value});
}

void MethodResult::error(const std::string& code, const std::string& message,
                         const EncodableValue& details) {
    answer(MethodError{code, message, details});
}

void MethodResult::notImplemented() {
    answer(MethodNotImplemented{});
}

void MethodResult::answer(const MethodResponse& response) {
    if (m_answered) {
        throw std::logic_error("a method call is answered once");
    }
    m_answered = true;
    const EncodableBytes bytes = encodeResponse(response);
    m_reply(bytes.data(), bytes.size());
}

}  // namespace plugin_host
