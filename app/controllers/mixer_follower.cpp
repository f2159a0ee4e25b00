#include "app/controllers/mixer_follower.h"

#include <algorithm>
#include <vector>

#include "app/controllers/tally_light_controller.h"
#include "app/providers/followed_mixer_inputs_provider.h"
#include "app/providers/mixers_provider.h"
#include "app/providers/tally_lights_provider.h"

namespace app {

using ordelle::DeviceState;

const state::Provider<MixerFollower> mixerFollowerProvider{
    "mixerFollowerProvider", [](state::Ref& ref) {
        return std::make_unique<MixerFollower>(ref);
    }};

MixerFollower::MixerFollower(state::Ref& ref)
    : Service("MixerFollower"),
      m_ref(ref),
      m_registry(ref.notifier(tallyLightsProvider)),
      m_mixers(ref.notifier(mixersProvider)),
      m_followed(ref.notifier(followedMixerInputsProvider)) {
    for (const MixerConnection& mixer : m_mixers.connections()) {
        if (mixer.follow) {
            m_following.insert(mixer.id);
        }
    }
    for (const std::string& id : m_registry.allIdList()) {
        noteLight(id);
    }
    connect(&m_mixers, &Mixers::sourcesChanged, this, [this](const QString& mixerId) {
        if (m_following.contains(mixerId)) {
            mirrorLightsOf(mixerId);
        }
    });
    connect(&m_mixers, &Mixers::mixerAdded, this, &MixerFollower::noteMixer);
    connect(&m_mixers, &Mixers::mixerChanged, this, &MixerFollower::noteMixer);
    connect(&m_mixers, &Mixers::mixerRemoved, this,
            [this](const QString& mixerId) { m_following.erase(mixerId); });
    connect(&m_followed, &FollowedMixerInputs::changed, this, &MixerFollower::mirror);
    connect(&m_registry, &TallyLights::lightAdded, this, &MixerFollower::noteLight);
    connect(&m_registry, &TallyLights::lightChanged, this, &MixerFollower::noteLight);
    connect(&m_registry, &TallyLights::lightRemoved, this,
            [this](const std::string& id) { m_available.erase(id); });
}

std::optional<DeviceState> MixerFollower::mirroredState(const std::string& lightId) const {
    bool governed = false;
    bool onPreview = false;
    for (const MixerInputRef& followed : m_followed.of(lightId)) {
        const mixers::MixerInput* input =
            m_following.contains(followed.mixerId) ? m_mixers.input(followed.mixerId) : nullptr;
        if (!input) {
            continue;
        }
        const auto source =
            std::ranges::find(input->sources(), followed.inputKey, &mixers::MixerSource::key);
        if (source == input->sources().end()) {
            continue;
        }
        if (source->onAir) {
            return DeviceState::live;
        }
        governed = true;
        onPreview = onPreview || source->onPreview;
    }
    if (!governed) {
        return std::nullopt;
    }
    return onPreview ? DeviceState::preview : DeviceState::inactive;
}

// The lights that leave live or preview are told first, as at the operator's cut.
void MixerFollower::mirrorLightsOf(const QString& mixerId) {
    std::vector<std::pair<std::string, DeviceState>> changes;
    for (const auto& [lightId, inputs] : m_followed.all()) {
        const bool follows = std::ranges::any_of(
            inputs, [&](const MixerInputRef& input) { return input.mixerId == mixerId; });
        if (!follows) {
            continue;
        }
        if (const std::optional<DeviceState> state = mirroredState(lightId)) {
            changes.emplace_back(lightId, *state);
        }
    }
    std::stable_partition(changes.begin(), changes.end(), [](const auto& change) {
        return change.second == DeviceState::inactive;
    });
    TallyLightController& controller = m_ref.notifier(tallyLightControllerProvider);
    for (const auto& [lightId, state] : changes) {
        controller.followMixer(lightId, state);
    }
}

void MixerFollower::mirror(const std::string& lightId) {
    if (const std::optional<DeviceState> state = mirroredState(lightId)) {
        m_ref.notifier(tallyLightControllerProvider).followMixer(lightId, *state);
    }
}

void MixerFollower::noteLight(const std::string& lightId) {
    const std::optional<ordelle::TallyLight> light = m_registry.getTallyLight(lightId);
    const bool available = light && ordelle::isAvailable(light->deviceState());
    if (!available) {
        m_available.erase(lightId);
    } else if (m_available.insert(lightId).second) {
        mirror(lightId);
    }
}

void MixerFollower::noteMixer(const QString& mixerId) {
    const std::optional<MixerConnection> mixer = m_mixers.connection(mixerId);
    if (!mixer || !mixer->follow) {
        m_following.erase(mixerId);
    } else if (m_following.insert(mixerId).second) {
        mirrorLightsOf(mixerId);
    }
}

}  // namespace app
