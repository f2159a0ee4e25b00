#pragma once

#include <optional>
#include <string>

#include "app/models/mixer_input_ref.h"

namespace app {

// A light's followed inputs as stored: a JSON array of [mixer id, input key] pairs.
std::string followedInputsToText(const FollowedInputs& inputs);
// None when the text is not such an array, or holds more than maxFollowedInputs pairs.
std::optional<FollowedInputs> followedInputsFromText(const std::string& text);

}  // namespace app
