#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace ordelle {

// What every failure of the program carries. what() gives the text form:
// "<class> code: <code>, name: <name>, message: <message>, reason: <reason>".
class PalvoException : public std::runtime_error {
public:
    PalvoException(std::int64_t code, std::string name, std::string message, std::string reason);

    std::int64_t code() const noexcept { return m_code; }
    const std::string& name() const noexcept { return m_name; }
    const std::string& message() const noexcept { return m_message; }
    const std::string& reason() const noexcept { return m_reason; }

protected:
    PalvoException(const char* className, std::int64_t code, std::string name, std::string message,
                   std::string reason);

private:
    std::int64_t m_code;
    std::string m_name;
    std::string m_message;
    std::string m_reason;
};

// An error answer of the maker's web service.
class ApiException final : public PalvoException {
public:
    ApiException(std::int64_t code, std::string name, std::string message, std::string reason);
};

// A known failure of the program, made from the exception table.
class LogicException final : public PalvoException {
public:
    LogicException(std::int64_t code, std::string name, std::string message, std::string reason);
};

}  // namespace ordelle
