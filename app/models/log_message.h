#pragma once

#include <cstdint>
#include <string>

namespace app {

// The kind of a server log line, in its fixed order.
enum class LogType {
    error,      // a message that names a light that is not registered
    info,       // a message from a light that was handled
    highlight,  // a light connected
    departure,  // a light disconnected: set apart from a connection at a glance
};

// "LogType." followed by the name.
std::string toString(LogType type);

// One line of the server log, as shown, and when it was written (milliseconds since the epoch;
// 0 when unknown).
class LogMessage {
public:
    LogMessage(LogType type, std::string message, std::int64_t msecsSinceEpoch = 0)
        : m_type(type), m_message(std::move(message)), m_msecsSinceEpoch(msecsSinceEpoch) {}

    LogType type() const noexcept { return m_type; }
    const std::string& message() const noexcept { return m_message; }
    std::int64_t msecsSinceEpoch() const noexcept { return m_msecsSinceEpoch; }

    friend bool operator==(const LogMessage&, const LogMessage&) = default;

private:
    LogType m_type;
    std::string m_message;
    std::int64_t m_msecsSinceEpoch;
};

// "LogType.info: " followed by the line.
std::string toString(const LogMessage& line);

}  // namespace app
