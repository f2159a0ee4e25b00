#pragma once

#include <string>

namespace app {

// The kind of a server log line, in its fixed order.
enum class LogType {
    error,      // a message that names a light that is not registered
    info,       // a message from a light that was handled
    highlight,  // a light connected or disconnected
};

// "LogType." followed by the name.
std::string toString(LogType type);

// One line of the server log, as shown.
class LogMessage {
public:
    LogMessage(LogType type, std::string message) : m_type(type), m_message(std::move(message)) {}

    LogType type() const noexcept { return m_type; }
    const std::string& message() const noexcept { return m_message; }

    friend bool operator==(const LogMessage&, const LogMessage&) = default;

private:
    LogType m_type;
    std::string m_message;
};

// "LogType.info: " followed by the line.
std::string toString(const LogMessage& line);

}  // namespace app
