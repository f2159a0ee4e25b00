#pragma once

#include <utility>

#include "app/mixers/mixer_input.h"

namespace testing_support {

// A mixer whose tally and status the test sets by hand.
class ScriptedMixer final : public app::mixers::MixerInput {
public:
    void start() override { setStatus(app::mixers::MixerStatus::connected); }
    void stop() override { setStatus(app::mixers::MixerStatus::stopped); }
    void say(app::mixers::MixerSources sources) { setSources(std::move(sources)); }
    void fail(app::mixers::MixerProblem problem) {
        setStatus(app::mixers::MixerStatus::failed, std::move(problem));
    }
};

}  // namespace testing_support
