#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>

#include <QString>

#include "app/mixers/mixer_problem.h"
#include "app/mixers/mixer_source.h"
#include "app/mixers/tsl31_reader.h"
#include "app/mixers/tsl5_reader.h"
#include "app/mixers/tsl_color.h"

namespace app::mixers {

// What a TSL mixer has said of its displays so far, as the sources the lights follow: a display
// is on air when any of its tallies shows the live colour, on preview when any shows the preview
// colour. A 3.1 display is keyed by its address ("12"), a 5.0 display by its screen and index
// ("0/12"); they are kept in that order, at most maxSources of them.
class TslDisplays final {
public:
    explicit TslDisplays(TslColors colors) : m_colors(colors) {}

    // What a reader read, taken in; the problem is the reader's, or else the refusal of displays
    // beyond maxSources.
    MixerProblem take(const Tsl31Read& read);
    MixerProblem take(const Tsl5Read& read);

    MixerSources sources() const;

private:
    struct Tally {
        bool onAir = false;
        bool onPreview = false;
    };

    Tally tallyOf(std::initializer_list<TslColor> shown) const;
    // The display's source, made when it is new and there is room; null when there is none.
    MixerSource* sourceOf(std::uint16_t screen, std::uint16_t index, QString key);
    void show(MixerSource& source, Tally tally, const std::optional<QString>& label);
    void take(std::uint16_t screen, const Tsl5Display& display, MixerProblem& problem);

    TslColors m_colors;
    // By screen and index in one number, so that the order is the numbers', not the keys' text.
    std::map<std::uint32_t, MixerSource> m_displays;
};

}  // namespace app::mixers
