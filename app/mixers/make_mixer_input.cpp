#include "app/mixers/make_mixer_input.h"

namespace app::mixers {

// TEMPORARY: replaced when the protocol inputs land.
std::unique_ptr<MixerInput> makeMixerInput(const MixerConnection&, const QString&) {
    return nullptr;
}

}  // namespace app::mixers
