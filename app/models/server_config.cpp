#include "app/models/server_config.h"

#include <functional>
#include <utility>

#include "platform/state/text_form.h"

namespace app {

std::string toString(const Version& version) {
    return "Version(min: " + version.min + ", latest: " + version.latest + ")";
}

ServerConfig ServerConfig::withAlias(std::string alias) const {
    ServerConfig next = *this;
    next.m_alias = std::move(alias);
    return next;
}

ServerConfig ServerConfig::answered(std::string alias, bool isVersionOld, Version version) const {
    ServerConfig next = *this;
    next.m_alias = std::move(alias);
    next.m_isInited = true;
    next.m_isVersionOld = isVersionOld;
    next.m_currentVersion = runningVersion;
    next.m_version = std::move(version);
    return next;
}

std::string toString(const ServerConfig& config) {
    return "ServerConfig(alias: " + config.alias() +
           ", isInited: " + state::toString(config.isInited()) +
           ", isVersionOld: " + state::toString(config.isVersionOld()) +
           ", currentVersion: " + config.currentVersion() +
           ", version: " + (config.version() ? toString(*config.version()) : "null") + ")";
}

}  // namespace app

namespace {

void combine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

std::size_t std::hash<app::ServerConfig>::operator()(
    const app::ServerConfig& config) const noexcept {
    const std::hash<std::string> text;
    std::size_t seed = text(config.alias());
    combine(seed, std::hash<bool>{}(config.isInited()));
    combine(seed, std::hash<bool>{}(config.isVersionOld()));
    combine(seed, text(config.currentVersion()));
    if (config.version()) {
        combine(seed, text(config.version()->min));
        combine(seed, text(config.version()->latest));
    }
    return seed;
}
