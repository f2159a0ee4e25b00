#include "platform/mdns/next_service_name.h"

namespace mdns {

std::string nextServiceName(const std::string& name) {
    const std::size_t open = name.rfind(" (");
    if (open != std::string::npos && name.ends_with(")")) {
        const std::string number = name.substr(open + 2, name.size() - open - 3);
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos &&
            number.size() < 6) {
            return name.substr(0, open) + " (" + std::to_string(std::stoi(number) + 1) + ")";
        }
    }
    return name + " (2)";
}

}  // namespace mdns
