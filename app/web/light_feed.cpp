#include "app/web/light_feed.h"

#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/web/light_json.h"

namespace app::web {

LightFeed::LightFeed(TallyLights& registry) : m_registry(registry) {
    connect(&registry, &TallyLights::lightAdded, this, &LightFeed::mark);
    connect(&registry, &TallyLights::lightChanged, this, &LightFeed::mark);
    connect(&registry, &TallyLights::lightRemoved, this, &LightFeed::mark);
    for (const std::string& id : registry.activeTallyLightIds()) {
        mark(id);
    }
}

void LightFeed::mark(const std::string& id) {
    if (!m_pendingIds.insert(id).second) {
        return;
    }
    // A posted call, not a zero timer: it runs when this turn ends, ahead of the window's
    // repaints, which Qt posts at a lower priority.
    if (m_pending.empty()) {
        QMetaObject::invokeMethod(this, &LightFeed::flush, Qt::QueuedConnection);
    }
    m_pending.push_back(id);
}

void LightFeed::flush() {
    m_pendingIds.clear();
    LightChanges changes;
    // Read as they are now: a light that changed and went in the same turn is only gone.
    for (std::string& id : std::exchange(m_pending, {})) {
        const std::optional<ordelle::TallyLight> light = m_registry.getTallyLight(id);
        if (light && ordelle::isActive(light->deviceState())) {
            // Texts from lights are valid UTF-8 once decoded; the replacement keeps the feed
            // going even if one were not.
            changes.shown.push_back(
                {.id = id,
                 .json = QByteArray::fromStdString(lightJson(*light).dump(
                     -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))});
            m_shown.insert(std::move(id));
        } else if (m_shown.erase(id) > 0) {
            changes.gone.push_back(std::move(id));
        }
    }
    if (!changes.shown.empty() || !changes.gone.empty()) {
        emit changed(changes);
    }
}

}  // namespace app::web
