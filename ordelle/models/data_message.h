#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QByteArrayView>

#include "ordelle/models/json.h"
#include "ordelle/models/tally_protocol.h"

namespace ordelle {

// Who made a message: the server itself (queued like a received one) or a light.
enum class DataOrigin { server, client };

// "DataOrigin." followed by the name.
std::string toString(DataOrigin origin);

// One decoded message. A message that could not be decoded or is not valid
// carries the reason in error() and an empty id and type; it is never handled.
class DataMessage {
public:
    // Decodes one message from the bytes of a light (or of the server's own
    // encoder). Never throws: every failure becomes a message with its error.
    static DataMessage fromBytes(DataOrigin origin, QByteArrayView bytes) noexcept;

    DataOrigin origin() const noexcept { return m_origin; }
    const std::optional<std::string>& error() const noexcept { return m_error; }
    const std::string& id() const noexcept { return m_id; }
    const std::string& type() const noexcept { return m_type; }
    // The type, read once when the message was decoded; unknown for a message with an error.
    TallyProtocols protocol() const noexcept { return m_protocol; }
    // The whole decoded object; an empty object when the bytes gave none.
    const Json& message() const noexcept { return *m_message; }
    // The member "body" when present.
    const Json* body() const;

    friend bool operator==(const DataMessage& left, const DataMessage& right);

private:
    DataMessage(DataOrigin origin, std::optional<std::string> error, std::string id,
                std::string type, TallyProtocols protocol, std::shared_ptr<const Json> message);

    DataOrigin m_origin;
    std::optional<std::string> m_error;
    std::string m_id;
    std::string m_type;
    TallyProtocols m_protocol;
    // Shared: a message may be copied on its way, its object never.
    std::shared_ptr<const Json> m_message;
};

// The error when there is one; else the id ("?" when empty), ": " and the
// decoded object as compact JSON.
std::string toString(const DataMessage& message);

}  // namespace ordelle
