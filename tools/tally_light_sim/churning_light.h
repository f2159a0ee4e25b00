#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <QTimer>
#include <QtGlobal>

#include "tools/tally_light_sim/simulated_light.h"
#include "tools/tally_light_sim/soak_figures.h"

namespace tally_sim {

// A well-behaved light that lives many short lives under one device id: it connects,
// hand-shakes, asks for its state now and then and waits for each answer, and then drops in one
// of the ways real lights drop (a clean close, a reset, losing power and coming back on a new
// connection, or leaving in the middle of its handshake), and comes back.
class ChurningLight final : public QObject {
    Q_OBJECT

public:
    // How long a light waits for an answer before it counts the question as lost: the time in
    // which the server's ping check lets a silent light go.
    static constexpr std::chrono::seconds patience{10};

    ChurningLight(std::string deviceId, QString host, quint16 port, quint32 seed,
                  SoakFigures& figures, QObject* parent = nullptr);

    void start();
    // Asks nothing more; what is still unanswered after the light's patience is lost.
    void stopAsking();
    // Counts what is still unanswered as lost, and goes.
    void finish();

private:
    enum class Ending { cleanClose, reset, powerLoss, inHandshake };

    void beginLife();
    void onAnswered();
    void onStateReceived();
    void onEnded();
    void ask();
    void endLife();
    void dropNow();
    void countOverdueAsLost();
    std::chrono::milliseconds randomBetween(int fromMs, int toMs);

    const std::string m_deviceId;
    const QString m_host;
    const quint16 m_port;
    QRandomGenerator m_random;
    SoakFigures& m_figures;
    std::unique_ptr<SimulatedLight> m_light;
    // Connections left behind without a word, as by a light that lost its power; the server
    // closes them.
    std::vector<std::unique_ptr<SimulatedLight>> m_abandoned;
    Ending m_ending = Ending::cleanClose;
    // When each unanswered question was asked (nanoseconds on m_clock), oldest first.
    std::deque<qint64> m_pending;
    QElapsedTimer m_clock;
    QTimer m_askTimer;
    QTimer m_lifeTimer;
    QTimer m_pauseTimer;
    bool m_asking = true;
    bool m_leaving = false;
};

}  // namespace tally_sim
