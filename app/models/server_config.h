#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace app {

// The web service's version answer, as it sent it.
struct Version {
    std::string min;     // the lowest version that may still run
    std::string latest;  // the newest version available; only shown

    friend bool operator==(const Version&, const Version&) = default;
};

// "Version(min: 1.0, latest: 1.3)"
std::string toString(const Version& version);

// Which deployment of the maker's web service the program talks to, and what
// its version check found. Immutable: each change makes a new value.
class ServerConfig {
public:
    // The version of this program, which the service's minimum is compared with.
    static constexpr const char* runningVersion = "1.0";

    ServerConfig() = default;

    const std::string& alias() const noexcept { return m_alias; }
    bool isInited() const noexcept { return m_isInited; }
    bool isVersionOld() const noexcept { return m_isVersionOld; }
    const std::string& currentVersion() const noexcept { return m_currentVersion; }
    const std::optional<Version>& version() const noexcept { return m_version; }

    // The same value under another deployment.
    ServerConfig withAlias(std::string alias) const;
    // The value after a successful check: initialised, with the service's answer.
    ServerConfig answered(std::string alias, bool isVersionOld, Version version) const;

    friend bool operator==(const ServerConfig&, const ServerConfig&) = default;

private:
    std::string m_alias = "prod";
    bool m_isInited = false;
    bool m_isVersionOld = false;
    std::string m_currentVersion = runningVersion;
    std::optional<Version> m_version;
};

// "ServerConfig(alias: prod, isInited: false, isVersionOld: false, currentVersion: 1.0,
// version: null)"
std::string toString(const ServerConfig& config);

}  // namespace app

template <>
struct std::hash<app::ServerConfig> {
    std::size_t operator()(const app::ServerConfig& config) const noexcept;
};
