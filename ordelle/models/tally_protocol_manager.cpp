#include "ordelle/models/tally_protocol_manager.h"

#include <stdexcept>
#include <utility>

namespace ordelle {
namespace {

const std::string& textMember(const Json& object, const char* key) {
    const Json& value = object.at(key);
    if (!value.is_string()) {
        throw std::invalid_argument(std::string("the member \"") + key + "\" is " +
                                    value.type_name() + ", not a string");
    }
    return value.get_ref<const std::string&>();
}

const Json& objectMember(const Json& object, const char* key) {
    const Json& value = object.at(key);
    if (!value.is_object()) {
        throw std::invalid_argument(std::string("the member \"") + key + "\" is " +
                                    value.type_name() + ", not an object");
    }
    return value;
}

}  // namespace

TallyProtocols validProtocolOf(const Json& message) {
    if (!message.contains("id") || !message.contains("type")) {
        return TallyProtocols::unknown;
    }
    const TallyProtocols protocol = getByType(textMember(message, "type"));
    if (protocol == TallyProtocols::unknown) {
        return protocol;
    }
    const auto& keys = traitsOf(protocol).bodyKeys;
    if (keys.empty()) {
        return protocol;
    }
    if (!message.contains("body")) {
        return TallyProtocols::unknown;
    }
    const Json& body = objectMember(message, "body");
    for (std::string_view key : keys) {
        if (!body.contains(key)) {
            return TallyProtocols::unknown;
        }
    }
    return protocol;
}

std::string findIdFromMessage(const Json& message) {
    const std::string& id = textMember(message, "id");
    if (!id.empty()) {
        return id;
    }
    if (!message.contains("body")) {
        return {};
    }
    const Json& body = objectMember(message, "body");
    if (!body.contains("device_id")) {
        return {};
    }
    return textMember(body, "device_id");
}

ProtocolData makeProtocolData(std::string id, TallyProtocols protocol, std::optional<Json> body) {
    return ProtocolData(std::move(id), protocol, std::move(body));
}

}  // namespace ordelle
