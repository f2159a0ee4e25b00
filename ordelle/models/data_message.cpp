#include "ordelle/models/data_message.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "ordelle/models/tally_protocol_manager.h"
#include "ordelle/utils/cp949_codec.h"

namespace ordelle {
namespace {

// Deeper nesting than any light sends is refused while parsing, so that a
// hostile block cannot make the later walks over the object (text forms,
// comparisons) recurse without bound.
constexpr int maxNestingDepth = 32;

class NestingTooDeep final : public std::runtime_error {
public:
    NestingTooDeep()
        : std::runtime_error("JSON nesting deeper than " + std::to_string(maxNestingDepth)) {}
};

Json parseObject(const std::string& text) {
    Json parsed = Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
        if (depth > maxNestingDepth) {
            throw NestingTooDeep();
        }
        return true;
    });
    if (!parsed.is_object()) {
        throw std::invalid_argument("the message is not a JSON object");
    }
    return parsed;
}

const std::shared_ptr<const Json>& emptyObject() {
    static const std::shared_ptr<const Json> empty = std::make_shared<const Json>(Json::object());
    return empty;
}

}  // namespace

std::string toString(DataOrigin origin) {
    return origin == DataOrigin::server ? "DataOrigin.server" : "DataOrigin.client";
}

DataMessage::DataMessage(DataOrigin origin, std::optional<std::string> error, std::string id,
                         std::string type, TallyProtocols protocol,
                         std::shared_ptr<const Json> message)
    : m_origin(origin),
      m_error(std::move(error)),
      m_id(std::move(id)),
      m_type(std::move(type)),
      m_protocol(protocol),
      m_message(std::move(message)) {}

DataMessage DataMessage::fromBytes(DataOrigin origin, QByteArrayView bytes) noexcept {
    std::shared_ptr<const Json> object = emptyObject();
    try {
        const std::string text =
            cp949::decode(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
        object = std::make_shared<const Json>(parseObject(text));
        const TallyProtocols protocol = validProtocolOf(*object);
        if (protocol == TallyProtocols::unknown) {
            return DataMessage(origin, "MESSAGE IS INVALID", {}, {}, protocol, std::move(object));
        }
        std::string id = findIdFromMessage(*object);
        std::string type(traitsOf(protocol).type);
        return DataMessage(origin, std::nullopt, std::move(id), std::move(type), protocol,
                           std::move(object));
    } catch (const std::exception& failure) {
        return DataMessage(origin, failure.what(), {}, {}, TallyProtocols::unknown,
                           std::move(object));
    } catch (...) {
        return DataMessage(origin, "unknown decoding failure", {}, {}, TallyProtocols::unknown,
                           std::move(object));
    }
}

const Json* DataMessage::body() const {
    const auto found = m_message->find("body");
    return found == m_message->end() ? nullptr : &*found;
}

bool operator==(const DataMessage& left, const DataMessage& right) {
    return left.m_origin == right.m_origin && left.m_error == right.m_error &&
           left.m_id == right.m_id && left.m_type == right.m_type &&
           (left.m_message == right.m_message || *left.m_message == *right.m_message);
}

std::string toString(const DataMessage& message) {
    if (message.error()) {
        return *message.error();
    }
    return (message.id().empty() ? std::string("?") : message.id()) + ": " +
           message.message().dump();
}

}  // namespace ordelle
