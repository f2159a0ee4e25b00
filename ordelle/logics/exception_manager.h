#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ordelle/models/exception.h"

namespace ordelle {

// ExceptionManager: makes the program's known failures from their exception
// names. It holds nothing, so it is a plain function.

// The table entry of that name (unknownException when none matches), with its
// message in the operator's language.
LogicException makeException(std::string_view exceptionName);

// The table of known failures. The names are matched exactly, the misspelt
// "HostNotFoundExceptipon" included, since callers look them up by that text.
class Exceptions final {
public:
    struct Entry {
        std::string_view exceptionName;
        std::int64_t code;
        std::string_view english;
        std::string_view korean;
    };

    static const Entry unknownException;
    static const Entry hostNotFoundException;

    static const Entry& getException(std::string_view exceptionName);
};

}  // namespace ordelle
