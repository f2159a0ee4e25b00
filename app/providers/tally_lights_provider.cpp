#include "app/providers/tally_lights_provider.h"

#include <algorithm>

#include "app/utils/box_manager.h"

namespace app {

using ordelle::DeviceState;
using ordelle::TallyLight;

const state::Provider<TallyLights> tallyLightsProvider{
    "tallyLightsProvider", [](state::Ref& ref) {
        return std::make_unique<TallyLights>(ref);
    }};

const state::Provider<ActiveTallyLightCount> activeTallyLightCountProvider{
    "activeTallyLightCountProvider", [](state::Ref& ref) {
        return std::make_unique<ActiveTallyLightCount>(ref);
    }};

// The registry is the last user of the boxes: when it goes, at the end of the
// process, the box store is closed.
TallyLights::TallyLights(state::Ref& ref)
    : Notifier(TallyLightList()), m_boxes(ref.notifier(boxManagerProvider)) {
    ref.onDispose([&boxes = m_boxes] { boxes.closeTallyLightBox(); });
    for (const auto& [id, light] : m_boxes.getTallyLightMap()) {
        m_ids.push_back(id);
        m_lights.insert_or_assign(id, light);
    }
    setState(activeList());
}

void TallyLights::addTallyLight(const std::string& id, const TallyLight& light) {
    if (!m_lights.contains(id)) {
        m_ids.push_back(id);
    }
    m_lights.insert_or_assign(id, light);
    updateState(true);
}

std::optional<TallyLight> TallyLights::getTallyLight(const std::string& id) const {
    const auto found = m_lights.find(id);
    return found == m_lights.end() ? std::nullopt : std::optional<TallyLight>(found->second);
}

std::string TallyLights::getNickname(const std::string& id) const {
    const auto found = m_lights.find(id);
    return found == m_lights.end() ? id : found->second.nickname();
}

void TallyLights::setLive(const std::string& id, bool on) {
    replace(id, {.deviceState = on ? DeviceState::live : DeviceState::inactive}, false);
}

void TallyLights::setPreview(const std::string& id, bool on) {
    replace(id, {.deviceState = on ? DeviceState::preview : DeviceState::inactive}, false);
}

void TallyLights::setInactive(const std::string& id) {
    replace(id, {.deviceState = DeviceState::inactive}, false);
}

void TallyLights::setDisconnected(const std::string& id) {
    if (m_lights.contains(id)) {
        replace(id, {.deviceState = DeviceState::disconnected}, false);
    }
}

void TallyLights::makeAllTallyLightsDisconnected() {
    for (auto& [id, light] : m_lights) {
        if (ordelle::isActive(light.deviceState())) {
            light = light.copyWith({.deviceState = DeviceState::disconnected});
        }
    }
    updateState(false);
}

void TallyLights::setNickname(const std::string& id, const std::string& nickname) {
    replace(id, {.nickname = nickname}, true);
}

void TallyLights::setLiveColor(const std::string& id, std::int64_t value) {
    replace(id, {.liveColor = static_cast<ordelle::Color>(value)}, true);
}

void TallyLights::setPreviewColor(const std::string& id, std::int64_t value) {
    replace(id, {.previewColor = static_cast<ordelle::Color>(value)}, true);
}

std::vector<std::string> TallyLights::activeTallyLightIds() const {
    std::vector<std::string> ids;
    for (const TallyLight& light : state()) {
        ids.push_back(light.id());
    }
    return ids;
}

std::int64_t TallyLights::activeTallyLightCount() const {
    return static_cast<std::int64_t>(state().size());
}

std::vector<std::string> TallyLights::liveTallyLightIds() const {
    return idsInState(DeviceState::live);
}

std::vector<std::string> TallyLights::previewTallyLightIds() const {
    return idsInState(DeviceState::preview);
}

std::int64_t TallyLights::allTallyLightCount() const {
    return static_cast<std::int64_t>(m_ids.size());
}

// The callers look the light up first; an unknown id is a fault of theirs.
void TallyLights::replace(const std::string& id, const ordelle::TallyLightChanges& changes,
                          bool saveTallyState) {
    TallyLight& light = m_lights.at(id);
    light = light.copyWith(changes);
    updateState(saveTallyState);
}

std::vector<std::string> TallyLights::idsInState(DeviceState deviceState) const {
    std::vector<std::string> ids;
    for (const TallyLight& light : state()) {
        if (light.deviceState() == deviceState) {
            ids.push_back(light.id());
        }
    }
    return ids;
}

TallyLightList TallyLights::activeList() const {
    TallyLightList active;
    for (const std::string& id : m_ids) {
        const TallyLight& light = m_lights.at(id);
        if (ordelle::isActive(light.deviceState())) {
            active.push_back(light);
        }
    }
    return active;
}

// Only lasting changes are written, and only while some light is active;
// state changes alone reach the box with the next write.
void TallyLights::updateState(bool saveTallyState) {
    setState(activeList());
    if (saveTallyState && !state().empty()) {
        // The ids are distinct: each record is appended without a search, so that writing the
        // registry costs in step with its size, not with the square of it.
        TallyLightMap stored;
        stored.reserve(m_ids.size());
        for (const std::string& id : m_ids) {
            stored.appendNew(id, m_lights.at(id));
        }
        m_boxes.putTallyLightMap(stored);
    }
}

ActiveTallyLightCount::ActiveTallyLightCount(state::Ref& ref)
    : Notifier(ref.notifier(tallyLightsProvider).activeTallyLightCount()),
      m_registry(ref.listen(tallyLightsProvider,
                            [this](const TallyLightList&, const TallyLightList& next) {
                                setState(static_cast<std::int64_t>(next.size()));
                            })) {}

}  // namespace app
