#pragma once

#include <cstddef>
#include <vector>

#include <QString>

namespace app::mixers {

// What a vision mixer says of one of its inputs (a vMix input, an OBS source, a TSL display):
// the lights follow these.
struct MixerSource {
    // Names the input within its mixer and stays the same while the mixer runs: "3" for vMix
    // input 3, "0/12" for TSL 5.0 screen 0 index 12, "12" for TSL 3.1 address 12, the source's
    // name for OBS. The mapping of lights to inputs is stored by it.
    QString key;
    // How the mixer names the input, for the operator's list (at most maxTitleLength characters).
    QString title;
    bool onAir = false;
    bool onPreview = false;

    friend bool operator==(const MixerSource&, const MixerSource&) = default;
};

// In the mixer's own order.
using MixerSources = std::vector<MixerSource>;

// Bounds on what any mixer can make the server keep: a mixer that names more inputs, or longer
// titles, is cut to these, so that its memory stays bounded whatever it sends.
inline constexpr std::size_t maxSources = 1'000;
inline constexpr qsizetype maxTitleLength = 64;

// The title cut to maxTitleLength characters, with no control characters.
QString boundedTitle(const QString& title);

}  // namespace app::mixers
