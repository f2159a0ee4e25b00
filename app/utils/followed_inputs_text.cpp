#include "app/utils/followed_inputs_text.h"

#include <nlohmann/json.hpp>

namespace app {

std::string followedInputsToText(const FollowedInputs& inputs) {
    nlohmann::json pairs = nlohmann::json::array();
    for (const MixerInputRef& input : inputs) {
        pairs.push_back({input.mixerId.toStdString(), input.inputKey.toStdString()});
    }
    return pairs.dump();
}

std::optional<FollowedInputs> followedInputsFromText(const std::string& text) {
    const nlohmann::json pairs = nlohmann::json::parse(text, nullptr, false);
    if (!pairs.is_array() || pairs.size() > maxFollowedInputs) {
        return std::nullopt;
    }
    FollowedInputs inputs;
    for (const nlohmann::json& pair : pairs) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            return std::nullopt;
        }
        inputs.push_back({QString::fromStdString(pair[0].get<std::string>()),
                          QString::fromStdString(pair[1].get<std::string>())});
    }
    return inputs;
}

}  // namespace app
