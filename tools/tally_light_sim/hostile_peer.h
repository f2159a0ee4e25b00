#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <QtGlobal>

namespace tally_sim {

// A peer that is no light, or a light gone wrong, trying to hold the server: it connects, does
// its harm for as long as the server lets it, and connects again when the server closes it.
class HostilePeer final : public QObject {
    Q_OBJECT

public:
    enum class Kind {
        // Bytes that hold no message, over and over.
        garbage,
        // An object that never ends, past 64 KiB.
        unfinishedObject,
        // Brackets inside brackets, far deeper than any message.
        deepNesting,
        // One byte a second.
        oneByteASecond,
        // Connects and says nothing.
        connectAndWait,
        // Hand-shakes and asks for its state again and again, but never reads an answer.
        neverReading,
    };
    static constexpr int kindCount = 6;

    HostilePeer(Kind kind, std::string deviceId, QString host, quint16 port,
                std::int64_t& connections, QObject* parent = nullptr);

    void start();
    void stop();

private:
    void connectAgain();
    void onConnected();
    void act();

    const Kind m_kind;
    const std::string m_deviceId;
    const QString m_host;
    const quint16 m_port;
    std::int64_t& m_connections;
    QTcpSocket m_socket;
    QTimer m_actTimer;
    QTimer m_reconnectTimer;
    std::int64_t m_step = 0;
    bool m_stopped = false;
};

}  // namespace tally_sim
