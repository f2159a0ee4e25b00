#include "app/providers/followed_mixer_inputs_provider.h"

#include <algorithm>

#include "app/utils/box_manager.h"

namespace app {

const state::Provider<FollowedMixerInputs> followedMixerInputsProvider{
    "followedMixerInputsProvider", [](state::Ref& ref) {
        return std::make_unique<FollowedMixerInputs>(ref);
    }};

FollowedMixerInputs::FollowedMixerInputs(state::Ref& ref)
    : Service("FollowedMixerInputs"),
      m_boxes(ref.notifier(boxManagerProvider)),
      m_byLight(m_boxes.getFollowedInputs()) {}

const FollowedInputs& FollowedMixerInputs::of(const std::string& lightId) const {
    static const FollowedInputs none;
    const auto found = m_byLight.find(lightId);
    return found == m_byLight.end() ? none : found->second;
}

void FollowedMixerInputs::set(const std::string& lightId, FollowedInputs inputs) {
    std::sort(inputs.begin(), inputs.end());
    inputs.erase(std::unique(inputs.begin(), inputs.end()), inputs.end());
    if (inputs.size() > maxFollowedInputs) {
        inputs.resize(maxFollowedInputs);
    }
    if (inputs == of(lightId)) {
        return;
    }
    if (inputs.empty()) {
        m_byLight.erase(lightId);
    } else {
        m_byLight.insert_or_assign(lightId, inputs);
    }
    m_boxes.putFollowedInputs(lightId, inputs);
    emit changed(lightId);
}

void FollowedMixerInputs::forgetLight(const std::string& lightId) {
    set(lightId, {});
}

void FollowedMixerInputs::forgetMixer(const QString& mixerId) {
    std::vector<std::pair<std::string, FollowedInputs>> kept;
    for (const auto& [lightId, inputs] : m_byLight) {
        FollowedInputs others;
        std::ranges::copy_if(inputs, std::back_inserter(others),
                             [&](const MixerInputRef& input) { return input.mixerId != mixerId; });
        if (others.size() != inputs.size()) {
            kept.emplace_back(lightId, std::move(others));
        }
    }
    for (auto& [lightId, others] : kept) {
        set(lightId, std::move(others));
    }
}

}  // namespace app
