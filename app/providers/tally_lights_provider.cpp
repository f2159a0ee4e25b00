#include "app/providers/tally_lights_provider.h"

#include <algorithm>
#include <utility>

#include <QLoggingCategory>
#include <QString>

#include "app/utils/box_manager.h"

Q_LOGGING_CATEGORY(lcRegistry, "tally.registry")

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
    : Service("TallyLights"),
      m_boxes(ref.notifier(boxManagerProvider)),
      m_write(timings.registryWriteInterval, *timings.clock, [this] { store(); }) {
    // Also when the stored lights cannot be read: the boxes are closed all the same.
    ref.onDispose([&boxes = m_boxes] { boxes.closeTallyLightBox(); });
    for (const auto& [id, light] : m_boxes.getTallyLightMap()) {
        m_ids.push_back(id);
        m_lights.insert_or_assign(id, Entry{.light = light, .confirmed = true, .lastSeen = 0});
        m_activeCount += ordelle::isActive(light.deviceState()) ? 1 : 0;
    }
    // Runs before the closing, which was registered first.
    ref.onDispose([this] { m_write.flush(); });
}

// A new light is not stored before it confirms; a known one is written when the handshake
// changed its record (the global colours).
void TallyLights::addTallyLight(const std::string& id, const TallyLight& light) {
    const auto [found, added] = m_lights.try_emplace(
        id,
        Entry{.light = ordelle::TallyLight({.id = id, .deviceState = DeviceState::disconnected}),
              .confirmed = false,
              .lastSeen = 0});
    if (added) {
        m_ids.push_back(id);
    }
    const bool changed = put(found->second, light);
    if (added) {
        qCDebug(lcRegistry).noquote()
            << QString::fromStdString("light added: " + ordelle::toString(found->second.light));
        emit lightAdded(id);
    } else if (changed) {
        tellChanged(id, found->second.light);
    }
    if (changed && !added && found->second.confirmed) {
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
        if (ordelle::isActive(entry.light.deviceState()) &&
            put(entry, entry.light.copyWith({.deviceState = DeviceState::disconnected}))) {
            tellChanged(id, entry.light);
        }
    }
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
    m_activeCount -= ordelle::isActive(found->second.light.deviceState()) ? 1 : 0;
    m_lights.erase(found);
    std::erase(m_ids, id);
    qCDebug(lcRegistry).noquote() << QString::fromStdString("light removed: " + id);
    emit lightRemoved(id);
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
    for (const std::string& id : m_ids) {
        if (ordelle::isActive(m_lights.at(id).light.deviceState())) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::int64_t TallyLights::activeTallyLightCount() const {
    return m_activeCount;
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
    const bool changed = put(entry, entry.light.copyWith(changes));
    if (changed) {
        tellChanged(id, entry.light);
    }
    if (lasting && changed && entry.confirmed) {
        storeWhileActive();
    }
}

// The diagnostics show every change of a record, as it is after the change.
void TallyLights::tellChanged(const std::string& id, const TallyLight& light) {
    qCDebug(lcRegistry).noquote() << QString::fromStdString("light changed: " +
                                                            ordelle::toString(light));
    emit lightChanged(id);
}

// Every call counts as the light being seen, also one that changes nothing.
bool TallyLights::put(Entry& entry, const TallyLight& light) {
    entry.lastSeen = ++m_changes;
    if (entry.light == light) {
        return false;
    }
    m_activeCount += (ordelle::isActive(light.deviceState()) ? 1 : 0) -
                     (ordelle::isActive(entry.light.deviceState()) ? 1 : 0);
    entry.light = light;
    return true;
}

std::vector<std::string> TallyLights::idsInState(DeviceState deviceState) const {
    std::vector<std::string> ids;
    for (const std::string& id : m_ids) {
        if (m_lights.at(id).light.deviceState() == deviceState) {
            ids.push_back(id);
        }
    }
    return ids;
}

void TallyLights::storeWhileActive() {
    if (m_activeCount > 0) {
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
      m_registry(ref.notifier(tallyLightsProvider)) {
    QObject::connect(&m_registry, &TallyLights::lightAdded, &m_context, [this] { follow(); });
    QObject::connect(&m_registry, &TallyLights::lightChanged, &m_context, [this] { follow(); });
    QObject::connect(&m_registry, &TallyLights::lightRemoved, &m_context, [this] { follow(); });
}

void ActiveTallyLightCount::follow() {
    if (m_registry.activeTallyLightCount() != state()) {
        setState(m_registry.activeTallyLightCount());
    }
}

}  // namespace app
