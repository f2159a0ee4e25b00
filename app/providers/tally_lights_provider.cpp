#include "app/providers/tally_lights_provider.h"

#include <algorithm>
#include <utility>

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
// process, what it still has to write is written and the box store is closed.
TallyLights::TallyLights(state::Ref& ref, Timings timings)
    : Notifier(TallyLightList()),
      m_boxes(ref.notifier(boxManagerProvider)),
      m_write(timings.registryWriteInterval, *timings.clock, [this] { store(); }) {
    // Also when the stored lights cannot be read: the boxes are closed all the same.
    ref.onDispose([&boxes = m_boxes] { boxes.closeTallyLightBox(); });
    for (const auto& [id, light] : m_boxes.getTallyLightMap()) {
        m_ids.push_back(id);
        m_lights.insert_or_assign(id, Entry{.light = light, .confirmed = true, .lastSeen = 0});
    }
    setState(activeList());
    // Runs before the closing, which was registered first.
    ref.onDispose([this] { m_write.flush(); });
}

// A new light is not stored before it confirms; a known one is written when the handshake
// changed its record (the global colours).
void TallyLights::addTallyLight(const std::string& id, const TallyLight& light) {
    const auto [found, added] =
        m_lights.try_emplace(id, Entry{.light = light, .confirmed = false, .lastSeen = 0});
    if (added) {
        m_ids.push_back(id);
    }
    const bool changed = found->second.light != light;
    put(found->second, light);
    publish();
    if (changed && found->second.confirmed) {
        storeWhileActive();
    }
}

std::optional<TallyLight> TallyLights::getTallyLight(const std::string& id) const {
    const auto found = m_lights.find(id);
    return found == m_lights.end() ? std::nullopt : std::optional<TallyLight>(found->second.light);
}

std::string TallyLights::getNickname(const std::string& id) const {
    const auto found = m_lights.find(id);
    return found == m_lights.end() ? id : found->second.light.nickname();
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

void TallyLights::confirmTallyLight(const std::string& id) {
    Entry& entry = m_lights.at(id);
    const bool firstConfirmation = !entry.confirmed;
    entry.confirmed = true;
    replace(id, {.deviceState = DeviceState::inactive}, false);
    if (firstConfirmation) {
        storeWhileActive();
    }
}

void TallyLights::setDisconnected(const std::string& id) {
    if (m_lights.contains(id)) {
        replace(id, {.deviceState = DeviceState::disconnected}, false);
    }
}

void TallyLights::makeAllTallyLightsDisconnected() {
    for (const std::string& id : m_ids) {
        Entry& entry = m_lights.at(id);
        if (ordelle::isActive(entry.light.deviceState())) {
            put(entry, entry.light.copyWith({.deviceState = DeviceState::disconnected}));
        }
    }
    publish();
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

// The operator forgets a light, or a new light takes its place: either way the box must lose
// it too, also while no light is active.
void TallyLights::removeTallyLight(const std::string& id) {
    const auto found = m_lights.find(id);
    if (found == m_lights.end()) {
        return;
    }
    const bool stored = found->second.confirmed;
    m_lights.erase(found);
    std::erase(m_ids, id);
    publish();
    if (stored) {
        m_write.request();
    }
}

bool TallyLights::isFull() const {
    return allTallyLightCount() >= maxTallyLights;
}

std::optional<std::string> TallyLights::leastNeededLight() const {
    const auto rank = [](const Entry& entry) {
        return std::pair(entry.confirmed, entry.lastSeen);
    };
    const std::string* chosen = nullptr;
    for (const std::string& id : m_ids) {
        const Entry& entry = m_lights.at(id);
        // The first of equals, in the order met, stays chosen.
        if (!ordelle::isActive(entry.light.deviceState()) &&
            (chosen == nullptr || rank(entry) < rank(m_lights.at(*chosen)))) {
            chosen = &id;
        }
    }
    return chosen == nullptr ? std::nullopt : std::optional<std::string>(*chosen);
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

// The callers look the light up first; an unknown id is a fault of theirs. A change that
// leaves the record as it was writes nothing.
void TallyLights::replace(const std::string& id, const ordelle::TallyLightChanges& changes,
                          bool lasting) {
    Entry& entry = m_lights.at(id);
    const TallyLight next = entry.light.copyWith(changes);
    const bool changed = next != entry.light;
    put(entry, next);
    publish();
    if (lasting && changed && entry.confirmed) {
        storeWhileActive();
    }
}

void TallyLights::put(Entry& entry, const TallyLight& light) {
    entry.light = light;
    entry.lastSeen = ++m_changes;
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
        const TallyLight& light = m_lights.at(id).light;
        if (ordelle::isActive(light.deviceState())) {
            active.push_back(light);
        }
    }
    return active;
}

void TallyLights::publish() {
    setState(activeList());
}

void TallyLights::storeWhileActive() {
    if (!state().empty()) {
        m_write.request();
    }
}

// Every confirmed light, with the state it has now. The ids are distinct: each record is
// appended without a search, so that writing the registry costs in step with its size, not with
// the square of it.
void TallyLights::store() {
    TallyLightMap stored;
    stored.reserve(m_ids.size());
    for (const std::string& id : m_ids) {
        const Entry& entry = m_lights.at(id);
        if (entry.confirmed) {
            stored.appendNew(id, entry.light);
        }
    }
    m_boxes.putTallyLightMap(stored);
}

ActiveTallyLightCount::ActiveTallyLightCount(state::Ref& ref)
    : Notifier(ref.notifier(tallyLightsProvider).activeTallyLightCount()),
      m_registry(ref.listen(tallyLightsProvider,
                            [this](const TallyLightList&, const TallyLightList& next) {
                                setState(static_cast<std::int64_t>(next.size()));
                            })) {}

}  // namespace app
