#include "app/controllers/forget_light.h"

#include <optional>

#include "app/providers/followed_mixer_inputs_provider.h"
#include "app/providers/shortcut_provider.h"
#include "app/providers/tally_lights_provider.h"

namespace app {

void forgetTallyLight(state::Container& container, const std::string& id) {
    container.notifier(tallyLightsProvider).removeTallyLight(id);
    container.notifier(shortcutProvider).forgetLight(id);
    container.notifier(followedMixerInputsProvider).forgetLight(id);
}

bool mayBeForgotten(ordelle::DeviceState deviceState) {
    return deviceState == ordelle::DeviceState::inactive ||
           deviceState == ordelle::DeviceState::disconnected;
}

void forgetIdleTallyLight(state::Container& container, const std::string& id) {
    const std::optional<ordelle::TallyLight> light =
        container.notifier(tallyLightsProvider).getTallyLight(id);
    if (light && mayBeForgotten(light->deviceState())) {
        forgetTallyLight(container, id);
    }
}

bool makeRoomForNewLight(state::Container& container) {
    const TallyLights& registry = container.notifier(tallyLightsProvider);
    if (!registry.isFull()) {
        return true;
    }
    const std::optional<std::string> leastNeeded = registry.leastNeededLight();
    if (!leastNeeded) {
        return false;
    }
    forgetTallyLight(container, *leastNeeded);
    return true;
}

}  // namespace app
