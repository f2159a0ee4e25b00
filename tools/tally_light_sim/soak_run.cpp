#include "tools/tally_light_sim/soak_run.h"

#include <string>
#include <utility>

namespace tally_sim {

SoakRun::SoakRun(SoakOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)) {
    for (int index = 1; index <= m_options.lights; ++index) {
        m_lights.push_back(std::make_unique<ChurningLight>(
            m_options.deviceIdPrefix + std::to_string(index), m_options.host, m_options.port,
            m_options.seed + static_cast<quint32>(index), m_figures));
    }
    for (int index = 0; index < m_options.hostilePeers; ++index) {
        const auto kind = static_cast<HostilePeer::Kind>(index % HostilePeer::kindCount);
        // A spoofer claims one of the real lights, a different one for each spoofer.
        const std::string deviceId =
            kind == HostilePeer::Kind::spoofedId
                ? m_options.deviceIdPrefix + std::to_string(index % m_options.lights + 1)
                : m_options.deviceIdPrefix + "H" + std::to_string(index + 1);
        m_peers.push_back(std::make_unique<HostilePeer>(
            kind, deviceId, m_options.host, m_options.port, m_figures.hostileConnections));
    }
    m_phaseTimer.setSingleShot(true);
}

void SoakRun::start() {
    for (const auto& peer : m_peers) {
        peer->start();
    }
    for (const auto& light : m_lights) {
        light->start();
    }
    connect(&m_phaseTimer, &QTimer::timeout, this, &SoakRun::stopAsking);
    m_phaseTimer.start(m_options.duration);
}

// The hostile peers go first, so that the lights' last answers are not held up by them.
void SoakRun::stopAsking() {
    for (const auto& peer : m_peers) {
        peer->stop();
    }
    for (const auto& light : m_lights) {
        light->stopAsking();
    }
    disconnect(&m_phaseTimer, nullptr, this, nullptr);
    connect(&m_phaseTimer, &QTimer::timeout, this, &SoakRun::finish);
    m_phaseTimer.start(ChurningLight::patience + std::chrono::seconds(1));
}

void SoakRun::finish() {
    for (const auto& light : m_lights) {
        light->finish();
    }
    emit finished();
}

}  // namespace tally_sim
