#pragma once

#include <nlohmann/json.hpp>

namespace ordelle {

// JSON that keeps the order of members as written: the wire order matters
// ("id", "type", "body"; "preview" before "live").
using Json = nlohmann::ordered_json;

}  // namespace ordelle
