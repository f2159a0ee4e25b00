#pragma once

#include <string>

namespace app::mixers {

// Why a mixer connection failed, or what it last refused: a translation key and the one detail
// it takes (%1), so that the window can say it in the operator's language at any time. Apart
// from the input that keeps it, so that the readers, which build without Qt Network, can say
// what they refused.
struct MixerProblem {
    std::string key;
    std::string detail;

    bool empty() const { return key.empty(); }
    friend bool operator==(const MixerProblem&, const MixerProblem&) = default;
};

}  // namespace app::mixers
