#pragma once

#include <stdexcept>
#include <string>

namespace ordelle {

// Why an HTTP request brought no answer. A connection failure (the host cannot be
// resolved or reached, the connection is refused or broken) is told apart from every
// other failure (TLS, timeout, an answer too large), since callers report it as the
// service being out of reach.
class HttpFailure final : public std::runtime_error {
public:
    enum class Kind { connection, other };

    HttpFailure(Kind kind, const std::string& text) : std::runtime_error(text), m_kind(kind) {}

    Kind kind() const noexcept { return m_kind; }

private:
    Kind m_kind;
};

}  // namespace ordelle
