#pragma once

#include <chrono>
#include <string>

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QtGlobal>

#include "ordelle/utils/json_object_cutter.h"

namespace state_bench {

// A light reduced to what the round trip needs: it hand-shakes, confirms, answers pings, and
// times a "state" message to the first "state" that comes back. Against an echo server, the
// echoed handshake and state stand for the server's answers.
class BenchLight final : public QObject {
    Q_OBJECT

public:
    explicit BenchLight(std::string id);
    ~BenchLight() override;

    void connectTo(const QString& host, quint16 port);
    // Answered its handshake; from then on it counts as connected.
    bool isReady() const noexcept { return m_ready; }
    bool hasEnded() const noexcept { return m_ended; }

    // Sends "state"; stateAnswered() follows when a "state" comes back.
    void sendState();
    // From the write of the last "state" to the reading of its answer.
    std::chrono::nanoseconds lastRoundTrip() const noexcept { return m_answeredAt - m_sentAt; }

signals:
    void stateAnswered();

private:
    void onReadyRead();

    const std::string m_id;
    QTcpSocket m_socket;
    ordelle::JsonObjectCutter m_cutter;
    bool m_ready = false;
    bool m_ended = false;
    bool m_awaitingState = false;
    std::chrono::steady_clock::time_point m_sentAt;
    std::chrono::steady_clock::time_point m_answeredAt;
};

}  // namespace state_bench
