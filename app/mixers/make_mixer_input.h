#pragma once

#include <memory>

#include <QString>

#include "app/mixers/mixer_input.h"
#include "app/models/mixer_connection.h"

namespace app::mixers {

// The input that follows the mixer by its protocol; not started yet. The password goes to the
// input only, and only when the protocol takes one.
std::unique_ptr<MixerInput> makeMixerInput(const MixerConnection& mixer, const QString& password);

}  // namespace app::mixers
