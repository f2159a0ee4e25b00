#pragma once

#include <optional>
#include <vector>

#include <QHash>
#include <QString>
#include <QTimer>

#include "app/mixers/mixer_input.h"
#include "app/mixers/obs_messages.h"
#include "app/mixers/obs_scenes.h"
#include "app/mixers/retry_backoff.h"
#include "app/models/timings.h"

namespace web_socket {
class WebSocketClient;
}

namespace app::mixers {

// Follows OBS Studio through its WebSocket server (obs-websocket 5, plain ws:// as OBS serves it
// on the LAN). The sources are OBS's inputs, keyed and titled by their names, in OBS's order: one
// is on air while the program scene shows it (directly, or through shown nested scenes and
// groups), on preview while the preview scene shows it with studio mode on. The tally is told
// only once every scene it depends on is read, so a cut never shows a half-read tally.
//
// Bounds: a message larger than obs::maxMessageSize closes the connection; at most
// ObsScenes::maxScenes scenes are followed; one read of a thing is asked at a time, so at most
// ObsScenes::maxScenes + 4 requests wait for their answers. A mixer that says nothing, not even a
// pong, for a whole Timings::pingInterval is taken for lost, as a light is.
//
// The password only ever goes into the authentication string: it is never logged, and no
// problem names it.
class ObsInput final : public MixerInput {
    Q_OBJECT

public:
    ObsInput(QString host, quint16 port, QString password, Timings timings = {},
             QObject* parent = nullptr);

    void start() override;
    void stop() override;

private:
    enum class Session { closed, connecting, greeting, identifying, identified };
    // A request waiting for its answer; asked again once answered when something changed
    // meanwhile that the answer may predate.
    struct Read {
        QString requestType;
        QString scene;
        bool again = false;
    };

    void open();
    void closeSocket();
    void lose(MixerProblem problem);
    // The socket could not be opened: refused, no route, no such host, not a WebSocket server.
    void loseUnreached();
    void onDisconnected();
    void checkAlive();

    void onText(const QString& text);
    void onHello(const obs::Hello& hello);
    void onIdentified();
    void onEvent(const obs::Event& event);
    void onSceneEvent(const obs::Event& event);
    void onResponse(const obs::RequestResponse& response);
    void takeAnswer(const Read& read, const obs::RequestResponse& response);
    // Tells the tally when every scene it depends on is known, and asks for the ones that are
    // not. Once told, the problem that stands while the tally is as OBS has it (too many scenes
    // to follow), or none; nothing while scenes are still read.
    std::optional<MixerProblem> update();

    void readEverything();
    // The read under way of what OBS has one of (the program scene, the inputs), or of a scene.
    Read* pendingRead(const QString& requestType);
    Read* pendingSceneRead(const QString& scene);
    void send(const Read& read);
    void read(const QString& requestType);
    void readScene(const QString& scene, bool group);
    // What a read under way may predate is read once more when it is answered.
    void readAgain(const QString& requestType);
    // Only a scene followed is read again.
    void readSceneAgain(const QString& scene);
    // An event says what it changed: the answer to a read of the same, under way, may be older.
    void forgetRead(const QString& requestType);
    void refuseMessage(const MixerProblem& problem);
    QString address() const;

    QString m_host;
    quint16 m_port;
    QString m_password;
    RetryBackoff m_backoff;
    QTimer m_retryTimer;
    QTimer m_aliveTimer;
    // Owned as a child; a new one for each attempt, so that nothing of a lost one lingers.
    web_socket::WebSocketClient* m_socket = nullptr;
    Session m_session = Session::closed;
    bool m_heard = false;
    bool m_refusedNow = false;
    quint64 m_lastRequestId = 0;
    QHash<QString, Read> m_pending;
    // What OBS said, each unknown until read; the preview is empty without studio mode.
    std::optional<bool> m_studioMode;
    std::optional<QString> m_program;
    std::optional<QString> m_preview;
    std::optional<std::vector<QString>> m_inputs;
    ObsScenes m_scenes;
};

}  // namespace app::mixers
