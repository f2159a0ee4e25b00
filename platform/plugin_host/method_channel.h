#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/plugin_host/binary_messenger.h"
#include "platform/plugin_host/method_codec.h"
#include "platform/plugin_host/method_result.h"

namespace plugin_host {

using MethodCallHandler =
    std::function<void(const MethodCall& call, std::unique_ptr<MethodResult> result)>;

// A named channel of method calls on a messenger, in the standard method
// codec. The channel object only sets the handler: the messenger keeps it,
// so the channel may go once the handler is set.
class MethodChannel final {
public:
    MethodChannel(BinaryMessenger* messenger, std::string name)
        : m_messenger(messenger), m_name(std::move(name)) {}

    // A message that is no method call gets an empty reply, which reads as
    // not implemented.
    void setMethodCallHandler(MethodCallHandler handler) const;

private:
    BinaryMessenger* m_messenger;
    std::string m_name;
};

}  // namespace plugin_host
