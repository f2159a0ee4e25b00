#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtGlobal>

#include "tools/tally_light_sim/light_behaviour.h"
#include "tools/tally_light_sim/simulated_light.h"

namespace tally_sim {

struct SwarmOptions {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 5123;
    // The device id of a single light; with several, each id is this followed by 1, 2, ...
    std::string deviceId = "SIM";
    int count = 1;
    // Lights that start connecting per second, so that a large swarm does not arrive as one
    // burst of connections that have not hand-shaken yet.
    int connectRate = 100;
    LightBehaviour behaviour;
};

// A number of simulated lights that connect one after the other.
class LightSwarm final : public QObject {
    Q_OBJECT

public:
    explicit LightSwarm(SwarmOptions options, QObject* parent = nullptr);

    void start();
    const std::vector<std::unique_ptr<SimulatedLight>>& lights() const noexcept { return m_lights; }

signals:
    void report(const QString& line);
    // Every light's connection has ended.
    void finished();

private:
    void connectNext();
    void onLightEnded();

    const SwarmOptions m_options;
    std::vector<std::unique_ptr<SimulatedLight>> m_lights;
    QTimer m_connectTimer;
    std::size_t m_started = 0;
    std::size_t m_ended = 0;
};

}  // namespace tally_sim
