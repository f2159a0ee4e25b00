#include "tools/tally_light_sim/light_swarm.h"

#include <algorithm>
#include <utility>

namespace tally_sim {

LightSwarm::LightSwarm(SwarmOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)) {
    for (int index = 1; index <= m_options.count; ++index) {
        std::string id =
            m_options.count == 1 ? m_options.deviceId : m_options.deviceId + std::to_string(index);
        auto light = std::make_unique<SimulatedLight>(std::move(id), m_options.behaviour);
        connect(light.get(), &SimulatedLight::report, this, &LightSwarm::report);
        connect(light.get(), &SimulatedLight::ended, this, &LightSwarm::onLightEnded);
        m_lights.push_back(std::move(light));
    }
    m_connectTimer.setInterval(std::max(1, 1000 / std::max(1, m_options.connectRate)));
    connect(&m_connectTimer, &QTimer::timeout, this, &LightSwarm::connectNext);
}

void LightSwarm::start() {
    if (m_lights.empty()) {
        emit finished();
        return;
    }
    connectNext();
    if (m_started < m_lights.size()) {
        m_connectTimer.start();
    }
}

void LightSwarm::connectNext() {
    m_lights[m_started++]->connectTo(m_options.host, m_options.port);
    if (m_started == m_lights.size()) {
        m_connectTimer.stop();
    }
}

void LightSwarm::onLightEnded() {
    if (++m_ended == m_lights.size()) {
        emit finished();
    }
}

}  // namespace tally_sim
