#include "ordelle/models/exception.h"

#include <utility>

namespace ordelle {
namespace {

std::string textForm(const char* className, std::int64_t code, const std::string& name,
                     const std::string& message, const std::string& reason) {
    return std::string(className) + " code: " + std::to_string(code) + ", name: " + name +
           ", message: " + message + ", reason: " + reason;
}

}  // namespace

PalvoException::PalvoException(std::int64_t code, std::string name, std::string message,
                               std::string reason)
    : PalvoException("PalvoException", code, std::move(name), std::move(message),
                     std::move(reason)) {}

PalvoException::PalvoException(const char* className, std::int64_t code, std::string name,
                               std::string message, std::string reason)
    : std::runtime_error(textForm(className, code, name, message, reason)),
      m_code(code),
      m_name(std::move(name)),
      m_message(std::move(message)),
      m_reason(std::move(reason)) {}

ApiException::ApiException(std::int64_t code, std::string name, std::string message,
                           std::string reason)
    : PalvoException("ApiException", code, std::move(name), std::move(message), std::move(reason)) {
}

LogicException::LogicException(std::int64_t code, std::string name, std::string message,
                               std::string reason)
    : PalvoException("LogicException", code, std::move(name), std::move(message),
                     std::move(reason)) {}

}  // namespace ordelle
