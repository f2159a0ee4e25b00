#pragma once

#include <QByteArrayView>
#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <QTimer>

#include "app/mixers/mixer_input.h"
#include "app/mixers/retry_backoff.h"
#include "app/mixers/tsl_color.h"
#include "app/mixers/tsl_displays.h"
#include "app/mixers/tsl_version.h"
#include "app/models/timings.h"

namespace app::mixers {

// A TSL UMD input: the mixer sends to a port of ours, so we listen rather than connect. Only the
// mixer's own address is heard: anything else is dropped, and each stranger is refused once by
// its address. A port that cannot be opened (another program holds it) fails and is tried again
// with back-off until it opens. The port is opened on the loopback address for a mixer on this
// machine, else on every address of the mixer's family, so that a mixer elsewhere can reach it.
class TslInput : public MixerInput {
    Q_OBJECT

public:
    void start() final;
    void stop() final;

protected:
    TslInput(const QHostAddress& mixer, quint16 port, TslVersion version, TslColors colors,
             const Timings& timings, QObject* parent);

    // Opens the port on the address; false when it cannot.
    virtual bool open(const QHostAddress& address, quint16 port) = 0;
    virtual void close() = 0;

    const QHostAddress& mixer() const { return m_mixer; }
    // The longest datagram or packet of the version that is read; longer ones are refused.
    qsizetype largestMessage() const;
    // Whether what came from the sender is to be read: only when it is the mixer.
    bool admits(const QHostAddress& sender);
    // Takes one datagram or packet of the mixer in: the mixer is reached once one reads well,
    // and what cannot be read is refused. The sources follow at publish(). Nothing is taken
    // while the input is stopped.
    void read(QByteArrayView bytes);
    // Shows the sources as the reads since the last call left them; called once per batch of
    // reads, so that a burst of packets costs one comparison of the sources.
    void publish();

private:
    void openPort();

    // So many strangers are reported, each once; the ones after are dropped without a word, so
    // that a network full of senders cannot fill the log or the memory.
    static constexpr qsizetype maxReportedStrangers = 16;

    QHostAddress m_mixer;
    quint16 m_port;
    TslVersion m_version;
    TslDisplays m_displays;
    RetryBackoff m_backoff;
    QTimer m_retry;
    QSet<QHostAddress> m_strangers;
};

}  // namespace app::mixers
