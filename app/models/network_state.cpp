#include "app/models/network_state.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace app {

std::string toString(NetworkState state) {
    static constexpr std::array<std::string_view, 7> names{
        "init",         "noInternetConnection", "rebootHosting", "dnsHostDown",
        "dataHostDown", "allHostsDown",         "good"};
    return "NetworkState." + std::string(names.at(static_cast<std::size_t>(state)));
}

}  // namespace app
