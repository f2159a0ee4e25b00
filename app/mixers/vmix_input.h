#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <QtGlobal>

#include "app/mixers/mixer_input.h"
#include "app/mixers/retry_backoff.h"
#include "app/mixers/vmix_reader.h"
#include "app/models/timings.h"

class QTcpSocket;

namespace app::mixers {

// Follows vMix through its TCP API. Once connected it subscribes to the
// tally, asks for the current tally and for the XML state, one request at a time as vMix wants,
// and asks for the XML again whenever the tally's length changes (an input was added or
// removed). Its sources are vMix's inputs keyed by number ("1", "2", ...), titled from the XML
// (by their number until it came), on air or on preview from the tally.
//
// The status is waiting until the first attempt is answered, connected from the answer to the
// subscription (or a tally) on, and failed when the mixer cannot be reached, closes or does not
// answer; it stays failed while the retries (RetryBackoff) go on, so that a mixer that is away
// gives a warning when its problem changes, not one per attempt.
//
// Bounds: what the reader keeps (vmix_reader.h), 64 KiB waiting in the socket, at most three
// requests waiting to be sent.
class VmixInput final : public MixerInput {
    Q_OBJECT

public:
    // Where vMix listens unless told otherwise.
    static constexpr quint16 defaultPort = 8099;
    // How long a mixer has, from the start of an attempt, to take the connection and answer the
    // subscription: vMix answers within milliseconds, even on a busy production machine; a peer
    // that is silent this long is not a vMix that works.
    static constexpr std::chrono::milliseconds answerWait{5'000};

    VmixInput(QString host, quint16 port, Timings timings = {}, QObject* parent = nullptr);
    ~VmixInput() override;

    void start() override;
    void stop() override;

private:
    enum class Request { subscribe, tally, xml };

    void attempt();
    void onConnected();
    void onReadyRead();
    void fail(MixerProblem problem);
    void failAtEndpoint(const char* key);
    void dropSocket();

    void handle(const VmixMessage& message);
    void takeTally(const VmixTally& tally);
    void takeError(const VmixError& error);
    void reached();
    void publish();

    void ask(Request request);
    void answered(Request request);
    void sendNext();
    static QByteArray requestLine(Request request);

    QString m_host;
    quint16 m_port;
    RetryBackoff m_backoff;
    QTimer m_retryTimer;
    QTimer m_answerTimer;
    // Owned as a child; a new one for each attempt, dropped with deleteLater since it may be
    // dropped from its own signal.
    QTcpSocket* m_socket = nullptr;
    bool m_tcpConnected = false;
    VmixReader m_reader;
    // vMix wants one request at a time: the one it is answering, and those that wait.
    std::optional<Request> m_awaiting;
    std::vector<Request> m_queued;
    // Kept while the mixer is lost: the lights stay as they were.
    std::optional<std::vector<VmixTallyState>> m_tally;
    std::vector<VmixInputTitle> m_titles;
};

}  // namespace app::mixers
