#pragma once

#include <string>

namespace app {
class DataHostEvents;
}

namespace bench {

// Hands the message processor what a light says when it joins, its handshake and its
// confirmation, as the data host would: then the light is in the registry, inactive, and takes
// commands.
void joinConfirmedLight(app::DataHostEvents& processor, const std::string& id);

}  // namespace bench
