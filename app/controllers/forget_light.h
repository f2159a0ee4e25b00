#pragma once

#include <string>

#include "ordelle/models/device_state.h"
#include "platform/state/container.h"

namespace app {

// Forgets a light for good: its record leaves the registry and the box, and its shortcuts leave
// the shortcut store, so that the id, should it come again, is met as a new light.
void forgetTallyLight(state::Container& container, const std::string& id);

// Whether the operator may forget a light in that state: only an idle one, neither on air nor on
// preview nor in the middle of its handshake.
bool mayBeForgotten(ordelle::DeviceState deviceState);

// The operator's forgetting, once confirmed: the light goes if it is still idle, as it may have
// changed while the operator read the question.
void forgetIdleTallyLight(state::Container& container, const std::string& id);

// Makes room for one more light in a full registry by forgetting the light it needs least. False
// when there is none to forget: every light it holds is active.
bool makeRoomForNewLight(state::Container& container);

}  // namespace app
