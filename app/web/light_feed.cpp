#include "app/web/light_feed.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "app/web/light_json.h"

namespace app::web {
namespace {

// Texts from lights are valid UTF-8 once decoded; the replacement keeps the feed going even if
// one were not.
QByteArray encode(const nlohmann::ordered_json& message) {
    return QByteArray::fromStdString(
        message.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace

LightFeed::LightFeed(TallyLights& registry) : m_registry(registry) {
    for (const std::string& id : registry.activeTallyLightIds()) {
        m_shown.insert(id);
    }
    connect(&registry, &TallyLights::lightAdded, this, &LightFeed::follow);
    connect(&registry, &TallyLights::lightChanged, this, &LightFeed::follow);
    connect(&registry, &TallyLights::lightRemoved, this, &LightFeed::forget);
}

QByteArray LightFeed::snapshot() const {
    nlohmann::ordered_json lights = nlohmann::ordered_json::array();
    for (const std::string& id : m_registry.activeTallyLightIds()) {
        if (const std::optional<ordelle::TallyLight> light = m_registry.getTallyLight(id)) {
            lights.push_back(lightJson(*light));
        }
    }
    return encode({{"type", "snapshot"}, {"lights", std::move(lights)}});
}

void LightFeed::follow(const std::string& id) {
    const std::optional<ordelle::TallyLight> light = m_registry.getTallyLight(id);
    if (!light || !ordelle::isActive(light->deviceState())) {
        forget(id);
        return;
    }
    m_shown.insert(id);
    emit changed(encode({{"type", "light"}, {"light", lightJson(*light)}}));
}

void LightFeed::forget(const std::string& id) {
    if (m_shown.erase(id) > 0) {
        emit changed(encode({{"type", "gone"}, {"id", id}}));
    }
}

}  // namespace app::web
