#include "app/models/log_message.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace app {

std::string toString(LogType type) {
    static constexpr std::array<std::string_view, 4> names{"error", "info", "highlight",
                                                           "departure"};
    return "LogType." + std::string(names.at(static_cast<std::size_t>(type)));
}

std::string toString(const LogMessage& line) {
    return toString(line.type()) + ": " + line.message();
}

}  // namespace app
