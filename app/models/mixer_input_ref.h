#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <QString>

namespace app {

// One input of one mixer, as a light follows it.
struct MixerInputRef {
    QString mixerId;
    // The input's key within its mixer (MixerSource::key).
    QString inputKey;

    friend bool operator==(const MixerInputRef&, const MixerInputRef&) = default;
    friend bool operator<(const MixerInputRef& left, const MixerInputRef& right) {
        return std::tie(left.mixerId, left.inputKey) < std::tie(right.mixerId, right.inputKey);
    }
};

// The inputs a light follows; the most it may follow is maxFollowedInputs.
using FollowedInputs = std::vector<MixerInputRef>;
inline constexpr std::size_t maxFollowedInputs = 32;

// Every light that follows some input, by light id.
using FollowedInputsByLight = std::map<std::string, FollowedInputs>;

}  // namespace app
