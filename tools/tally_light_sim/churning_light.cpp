#include "tools/tally_light_sim/churning_light.h"

#include <algorithm>
#include <utility>

#include "ordelle/models/json.h"
#include "ordelle/models/protocol_data.h"
#include "ordelle/models/tally_protocol.h"

namespace tally_sim {
namespace {

// A light that is still between its questions for this long goes on with its life.
constexpr std::chrono::milliseconds leavingCheck{50};

}  // namespace

ChurningLight::ChurningLight(std::string deviceId, QString host, quint16 port, quint32 seed,
                             SoakFigures& figures, QObject* parent)
    : QObject(parent),
      m_deviceId(std::move(deviceId)),
      m_host(std::move(host)),
      m_port(port),
      m_random(seed),
      m_figures(figures) {
    m_clock.start();
    for (QTimer* timer : {&m_askTimer, &m_lifeTimer, &m_pauseTimer}) {
        timer->setSingleShot(true);
    }
    connect(&m_askTimer, &QTimer::timeout, this, &ChurningLight::ask);
    connect(&m_lifeTimer, &QTimer::timeout, this, &ChurningLight::endLife);
    connect(&m_pauseTimer, &QTimer::timeout, this, &ChurningLight::beginLife);
}

void ChurningLight::start() {
    beginLife();
}

void ChurningLight::stopAsking() {
    m_asking = false;
    m_askTimer.stop();
    m_pauseTimer.stop();
}

void ChurningLight::finish() {
    m_figures.lost += static_cast<std::int64_t>(m_pending.size());
    m_pending.clear();
    m_lifeTimer.stop();
}

void ChurningLight::beginLife() {
    if (!m_asking) {
        return;
    }
    const quint32 roll = m_random.bounded(100U);
    m_ending = roll < 10   ? Ending::inHandshake
               : roll < 40 ? Ending::cleanClose
               : roll < 70 ? Ending::reset
                           : Ending::powerLoss;
    LightBehaviour behaviour;
    behaviour.dropInHandshake = m_ending == Ending::inHandshake;
    m_light = std::make_unique<SimulatedLight>(m_deviceId, behaviour);
    connect(m_light.get(), &SimulatedLight::answered, this, &ChurningLight::onAnswered);
    connect(m_light.get(), &SimulatedLight::stateReceived, this, &ChurningLight::onStateReceived);
    connect(m_light.get(), &SimulatedLight::ended, this, &ChurningLight::onEnded);
    m_leaving = false;
    ++m_figures.lightConnections;
    // The handshake is a question too: its answer must come on this connection.
    if (m_ending != Ending::inHandshake) {
        ++m_figures.requests;
        m_pending.push_back(m_clock.nsecsElapsed());
    }
    m_light->connectTo(m_host, m_port);
}

void ChurningLight::onAnswered() {
    if (m_ending == Ending::inHandshake || m_light->received().front().type() != "handshake_ack1") {
        return;
    }
    onStateReceived();
    m_askTimer.start(randomBetween(200, 1000));
    m_lifeTimer.start(randomBetween(2'000, 12'000));
}

void ChurningLight::onStateReceived() {
    if (m_pending.empty()) {
        return;
    }
    m_figures.roundTrips.push_back(static_cast<double>(m_clock.nsecsElapsed() - m_pending.front()) /
                                   1e6);
    m_pending.pop_front();
    ++m_figures.answered;
}

void ChurningLight::ask() {
    if (!m_asking || m_leaving || m_light == nullptr) {
        return;
    }
    countOverdueAsLost();
    ++m_figures.requests;
    m_pending.push_back(m_clock.nsecsElapsed());
    m_light->send(ordelle::ProtocolData(m_deviceId, ordelle::TallyProtocols::state,
                                        ordelle::Json{{"state", "inactive"}}));
    m_askTimer.start(randomBetween(200, 1000));
}

// A light leaves once its questions are answered, so that every answer it waited for counts.
void ChurningLight::endLife() {
    m_leaving = true;
    m_askTimer.stop();
    countOverdueAsLost();
    if (m_pending.empty()) {
        dropNow();
    } else {
        m_lifeTimer.start(leavingCheck);
    }
}

void ChurningLight::dropNow() {
    switch (m_ending) {
        case Ending::cleanClose:
            m_light->disconnectFromServer();
            break;
        case Ending::reset:
            m_light->resetConnection();
            break;
        case Ending::powerLoss: {
            // The old connection stays open and says nothing; the light is back at once on a
            // new one under the same id.
            m_light->fallSilent();
            disconnect(m_light.get(), nullptr, this, nullptr);
            SimulatedLight* const abandoned = m_light.get();
            connect(abandoned, &SimulatedLight::ended, this, [this, abandoned] {
                const auto found = std::ranges::find_if(
                    m_abandoned,
                    [abandoned](const auto& light) { return light.get() == abandoned; });
                if (found != m_abandoned.end()) {
                    found->release()->deleteLater();
                    m_abandoned.erase(found);
                }
            });
            m_abandoned.push_back(std::move(m_light));
            beginLife();
            break;
        }
        case Ending::inHandshake:
            break;
    }
}

// A connection that ends while the light still waits for answers was taken from it: those
// answers are lost.
void ChurningLight::onEnded() {
    if (!m_leaving) {
        m_figures.lost += static_cast<std::int64_t>(m_pending.size());
    }
    m_pending.clear();
    m_askTimer.stop();
    m_lifeTimer.stop();
    disconnect(m_light.get(), nullptr, this, nullptr);
    m_light.release()->deleteLater();
    m_pauseTimer.start(randomBetween(100, 1'000));
}

void ChurningLight::countOverdueAsLost() {
    const qint64 now = m_clock.nsecsElapsed();
    while (!m_pending.empty() &&
           now - m_pending.front() > std::chrono::nanoseconds(patience).count()) {
        m_pending.pop_front();
        ++m_figures.lost;
    }
}

std::chrono::milliseconds ChurningLight::randomBetween(int fromMs, int toMs) {
    return std::chrono::milliseconds(m_random.bounded(fromMs, toMs));
}

}  // namespace tally_sim
