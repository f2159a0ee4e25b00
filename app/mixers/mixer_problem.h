#pragma once

#include <string>

namespace app::mixers {

// Why a mixer connection failed, or what it last refused: a translation key and the one detail
// it takes (%1), so that the window can say it in the operator's language at any time. The
// readers of a mixer's bytes give one too, without a socket or a QObject of their own.
struct MixerProblem {
    std::string key;
    std::string detail;

    bool empty() const { return key.empty(); }
    friend bool operator==(const MixerProblem&, const MixerProblem&) = default;
};

}  // namespace app::mixers
