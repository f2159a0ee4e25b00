#include "app/mixers/obs_input.h"

#include <algorithm>

#include <QSet>
#include <QUrl>

#include "platform/web_socket/web_socket_client.h"

namespace app::mixers {
namespace {

const QString getStudioModeEnabled = u"GetStudioModeEnabled"_qs;
const QString getCurrentProgramScene = u"GetCurrentProgramScene"_qs;
const QString getCurrentPreviewScene = u"GetCurrentPreviewScene"_qs;
const QString getInputList = u"GetInputList"_qs;
const QString getSceneItemList = u"GetSceneItemList"_qs;
const QString getGroupSceneItemList = u"GetGroupSceneItemList"_qs;

// The close code OBS gives a client whose password is wrong.
constexpr int authenticationFailed = 4009;

MixerProblem problemOf(std::string key, const QString& detail = {}) {
    return MixerProblem{std::move(key), detail.toStdString()};
}

}  // namespace

ObsInput::ObsInput(QString host, quint16 port, QString password, Timings timings, QObject* parent)
    : MixerInput(parent),
      m_host(std::move(host)),
      m_port(port),
      m_password(std::move(password)),
      m_backoff(timings.mixerRetryFirst, timings.mixerRetryLongest) {
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &ObsInput::open);
    m_aliveTimer.setInterval(timings.pingInterval);
    connect(&m_aliveTimer, &QTimer::timeout, this, &ObsInput::checkAlive);
}

void ObsInput::start() {
    if (m_socket != nullptr || m_retryTimer.isActive()) {
        return;
    }
    m_backoff.reset();
    open();
}

void ObsInput::stop() {
    m_retryTimer.stop();
    closeSocket();
    setStatus(MixerStatus::stopped);
}

void ObsInput::open() {
    // The client connects directly: OBS is on the LAN, where a proxy set for the web has no
    // business in between.
    m_socket = new web_socket::WebSocketClient(this);
    m_socket->setMaxAllowedIncomingMessageSize(obs::maxMessageSize);
    connect(m_socket, &web_socket::WebSocketClient::connected, this, [this] {
        m_heard = true;
        m_session = Session::greeting;
        m_aliveTimer.start();
    });
    connect(m_socket, &web_socket::WebSocketClient::disconnected, this, &ObsInput::onDisconnected);
    connect(m_socket, &web_socket::WebSocketClient::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) {
                // Once open, the socket says disconnected after an error, with the close code.
                if (m_session != Session::connecting) {
                    return;
                }
                // A peer that takes the connection but never opens the WebSocket is silent,
                // as one that stops answering is.
                if (error == QAbstractSocket::SocketTimeoutError) {
                    lose(problemOf("text_mixer_err_obs_silent_1", address()));
                } else {
                    loseUnreached();
                }
            });
    connect(m_socket, &web_socket::WebSocketClient::textMessageReceived, this, &ObsInput::onText);
    connect(m_socket, &web_socket::WebSocketClient::binaryMessageReceived, this,
            [this](const QByteArray& bytes) {
                m_heard = true;
                refuse(problemOf("text_mixer_err_obs_unreadable_1", QString::number(bytes.size())));
            });
    connect(m_socket, &web_socket::WebSocketClient::pong, this, [this] { m_heard = true; });
    m_session = Session::connecting;
    m_heard = false;
    QUrl url;
    url.setScheme(u"ws"_qs);
    url.setHost(m_host);
    url.setPort(m_port);
    // The opening waits as long as a connected OBS may stay silent.
    m_socket->open(url, m_aliveTimer.intervalAsDuration());
    // While retrying, the status stays failed with its problem: the operator reads why OBS is
    // not followed, not an attempt that comes and goes.
    if (status() != MixerStatus::failed) {
        setStatus(MixerStatus::waiting);
    }
}

void ObsInput::closeSocket() {
    m_aliveTimer.stop();
    m_session = Session::closed;
    m_pending.clear();
    if (m_socket == nullptr) {
        return;
    }
    m_socket->disconnect(this);
    m_socket->abort();
    m_socket->deleteLater();
    m_socket = nullptr;
}

void ObsInput::lose(MixerProblem problem) {
    if (m_socket == nullptr) {
        return;
    }
    closeSocket();
    // The sources keep their last tally: the lights stay as they were until OBS is back.
    setStatus(MixerStatus::failed, std::move(problem));
    m_retryTimer.start(m_backoff.next());
}

void ObsInput::loseUnreached() {
    lose(problemOf("text_mixer_err_obs_unreachable_1",
                   u"%1 (%2)"_qs.arg(address(), m_socket->errorString())));
}

void ObsInput::onDisconnected() {
    if (m_session == Session::connecting) {
        loseUnreached();
        return;
    }
    const int code = m_socket->closeCode();
    if (code == authenticationFailed) {
        // Tried again like any loss: OBS does not lock a client out, the wait grows to the
        // longest retry, and a password corrected in OBS to the one set here is then taken
        // without the operator's help.
        lose(problemOf("text_mixer_err_obs_wrong_password"));
    } else if (code == web_socket::close_code::tooBig) {
        lose(problemOf("text_mixer_err_obs_too_large_1", QString::number(obs::maxMessageSize)));
    } else {
        const QString reason = boundedTitle(m_socket->closeReason());
        lose(problemOf("text_mixer_err_obs_closed_1", reason.isEmpty()
                                                          ? QString::number(code)
                                                          : QString::number(code) + u' ' + reason));
    }
}

void ObsInput::checkAlive() {
    if (!m_heard) {
        lose(problemOf("text_mixer_err_obs_silent_1", address()));
        return;
    }
    m_heard = false;
    m_socket->ping();
}

void ObsInput::onText(const QString& text) {
    m_heard = true;
    m_refusedNow = false;
    const QByteArray bytes = text.toUtf8();
    const std::optional<obs::ServerMessage> message = obs::readServerMessage(bytes);
    if (!message) {
        refuseMessage(problemOf("text_mixer_err_obs_unreadable_1", QString::number(bytes.size())));
        return;
    }
    if (const auto* hello = std::get_if<obs::Hello>(&*message)) {
        onHello(*hello);
    } else if (std::holds_alternative<obs::Identified>(*message)) {
        onIdentified();
    } else if (m_session != Session::identified) {
        return;
    } else if (const auto* event = std::get_if<obs::Event>(&*message)) {
        onEvent(*event);
    } else if (const auto* response = std::get_if<obs::RequestResponse>(&*message)) {
        onResponse(*response);
    }
    if (m_session != Session::identified) {
        return;
    }
    // A good message clears the last refusal; one refused keeps it, even as the first tally is
    // told, which makes the input connected.
    if (const std::optional<MixerProblem> standing = update()) {
        setStatus(MixerStatus::connected, m_refusedNow ? problem() : *standing);
    }
}

void ObsInput::onHello(const obs::Hello& hello) {
    if (m_session != Session::greeting) {
        return;
    }
    if (hello.authentication && m_password.isEmpty()) {
        lose(problemOf("text_mixer_err_obs_password_needed"));
        return;
    }
    m_session = Session::identifying;
    const std::optional<QString> authentication =
        hello.authentication
            ? std::optional(obs::authenticationString(m_password, hello.authentication->salt,
                                                      hello.authentication->challenge))
            : std::nullopt;
    m_socket->sendTextMessage(QString::fromUtf8(obs::identifyMessage(authentication)));
}

void ObsInput::onIdentified() {
    if (m_session != Session::identifying) {
        return;
    }
    m_session = Session::identified;
    m_backoff.reset();
    readEverything();
}

void ObsInput::onEvent(const obs::Event& event) {
    const QString& type = event.eventType;
    const QJsonObject& data = event.eventData;
    if (type == u"CurrentProgramSceneChanged" || type == u"CurrentPreviewSceneChanged" ||
        type == u"StudioModeStateChanged") {
        onSceneEvent(event);
    } else if (type == u"SceneItemEnableStateChanged") {
        const std::optional<QString> scene = obs::readName(data, u"sceneName");
        const std::optional<qint64> id = obs::readItemId(data, u"sceneItemId");
        const std::optional<bool> enabled = obs::readFlag(data, u"sceneItemEnabled");
        if (!scene || !id || !enabled) {
            refuseMessage(problemOf("text_mixer_err_obs_malformed_1", type));
        } else if (!m_scenes.setItemEnabled(*scene, *id, *enabled) || pendingSceneRead(*scene)) {
            // An item not known yet, or a read under way that may predate the change.
            readSceneAgain(*scene);
        }
    } else if (type == u"SceneItemCreated" || type == u"SceneItemRemoved" ||
               type == u"SceneItemListReindexed") {
        const std::optional<QString> scene = obs::readName(data, u"sceneName");
        if (!scene) {
            refuseMessage(problemOf("text_mixer_err_obs_malformed_1", type));
        } else {
            readSceneAgain(*scene);
        }
    } else if (type == u"InputCreated" || type == u"InputRemoved") {
        readAgain(getInputList);
    } else if (type == u"InputNameChanged" || type == u"SceneNameChanged") {
        const bool input = type == u"InputNameChanged";
        const std::optional<QString> from =
            obs::readName(data, input ? u"oldInputName" : u"oldSceneName");
        const std::optional<QString> to = obs::readName(data, input ? u"inputName" : u"sceneName");
        if (!from || !to) {
            refuseMessage(problemOf("text_mixer_err_obs_malformed_1", type));
            return;
        }
        m_scenes.rename(*from, *to);
        for (std::optional<QString>* scene : {&m_program, &m_preview}) {
            if (*scene == *from) {
                *scene = *to;
            }
        }
        if (m_inputs) {
            std::replace(m_inputs->begin(), m_inputs->end(), *from, *to);
        }
        if (Read* pending = pendingRead(getInputList)) {
            pending->again = true;
        }
    } else if (type == u"CurrentSceneCollectionChanged") {
        readEverything();
    }
}

void ObsInput::onSceneEvent(const obs::Event& event) {
    const QString& type = event.eventType;
    if (type == u"StudioModeStateChanged") {
        const std::optional<bool> enabled = obs::readFlag(event.eventData, u"studioModeEnabled");
        if (!enabled) {
            refuseMessage(problemOf("text_mixer_err_obs_malformed_1", type));
            return;
        }
        // What an event says is newer than the answer to a read under way.
        forgetRead(getStudioModeEnabled);
        forgetRead(getCurrentPreviewScene);
        m_studioMode = *enabled;
        if (*enabled) {
            m_preview.reset();
            read(getCurrentPreviewScene);
        } else {
            m_preview = QString();
        }
        return;
    }
    const std::optional<QString> scene = obs::readName(event.eventData, u"sceneName");
    if (!scene) {
        refuseMessage(problemOf("text_mixer_err_obs_malformed_1", type));
        return;
    }
    const bool program = type == u"CurrentProgramSceneChanged";
    forgetRead(program ? getCurrentProgramScene : getCurrentPreviewScene);
    (program ? m_program : m_preview) = *scene;
}

void ObsInput::onResponse(const obs::RequestResponse& response) {
    if (!m_pending.contains(response.requestId)) {
        return;
    }
    const Read read = m_pending.take(response.requestId);
    takeAnswer(read, response);
    if (read.again) {
        send(read);
    }
}

void ObsInput::takeAnswer(const Read& read, const obs::RequestResponse& response) {
    const QJsonObject& data = response.responseData;
    // Without studio mode OBS has no preview scene and refuses to name one.
    const bool expectedFailure = read.requestType == getCurrentPreviewScene;
    if (!response.succeeded && !expectedFailure) {
        refuseMessage(problemOf("text_mixer_err_obs_request_failed_1",
                                u"%1 (%2)"_qs.arg(read.requestType).arg(response.code)));
    }
    // A failed or unreadable answer counts as the empty one, so that the tally is told
    // with what else is known rather than never.
    const auto take = [&](auto value, auto empty) {
        if (response.succeeded && !value) {
            refuseMessage(problemOf("text_mixer_err_obs_malformed_1", read.requestType));
        }
        return response.succeeded && value ? *value : empty;
    };
    if (read.requestType == getStudioModeEnabled) {
        m_studioMode = take(obs::readFlag(data, u"studioModeEnabled"), false);
        if (!*m_studioMode) {
            m_preview = QString();
        }
    } else if (read.requestType == getCurrentProgramScene) {
        m_program = take(obs::readName(data, u"currentProgramSceneName"), QString());
    } else if (read.requestType == getCurrentPreviewScene) {
        m_preview = take(obs::readName(data, u"currentPreviewSceneName"), QString());
    } else if (read.requestType == getInputList) {
        m_inputs = take(obs::readInputNames(data), std::vector<QString>{});
    } else {
        m_scenes.setItems(read.scene, read.requestType == getGroupSceneItemList,
                          take(obs::readSceneItems(data), std::vector<obs::SceneItem>{}));
    }
}

std::optional<MixerProblem> ObsInput::update() {
    if (!m_studioMode || !m_program || !m_preview || !m_inputs) {
        return std::nullopt;
    }
    QStringList roots;
    if (!m_program->isEmpty()) {
        roots.append(*m_program);
    }
    if (*m_studioMode && !m_preview->isEmpty()) {
        roots.append(*m_preview);
    }
    const ObsScenes::Reach reach = m_scenes.follow(roots);
    for (const ObsScenes::Unknown& scene : reach.unknown) {
        readScene(scene.name, scene.group);
    }
    if (!reach.unknown.empty()) {
        return std::nullopt;
    }
    const QSet<QString> onAir =
        m_program->isEmpty() ? QSet<QString>() : m_scenes.visibleInputs(*m_program);
    const QSet<QString> onPreview = *m_studioMode && !m_preview->isEmpty()
                                        ? m_scenes.visibleInputs(*m_preview)
                                        : QSet<QString>();
    MixerSources sources;
    sources.reserve(m_inputs->size());
    for (const QString& name : *m_inputs) {
        sources.push_back(
            MixerSource{name, boundedTitle(name), onAir.contains(name), onPreview.contains(name)});
    }
    setSources(std::move(sources));
    return reach.cut ? problemOf("text_mixer_err_obs_too_many_scenes_1",
                                 QString::number(ObsScenes::maxScenes))
                     : MixerProblem{};
}

void ObsInput::readEverything() {
    m_pending.clear();
    m_studioMode.reset();
    m_program.reset();
    m_preview.reset();
    m_inputs.reset();
    m_scenes.clear();
    read(getStudioModeEnabled);
    read(getCurrentProgramScene);
    read(getCurrentPreviewScene);
    read(getInputList);
}

ObsInput::Read* ObsInput::pendingRead(const QString& requestType) {
    for (Read& pending : m_pending) {
        if (pending.requestType == requestType && pending.scene.isEmpty()) {
            return &pending;
        }
    }
    return nullptr;
}

ObsInput::Read* ObsInput::pendingSceneRead(const QString& scene) {
    for (Read& pending : m_pending) {
        if (pending.scene == scene) {
            return &pending;
        }
    }
    return nullptr;
}

void ObsInput::send(const Read& read) {
    const QString requestId = QString::number(++m_lastRequestId);
    m_pending.insert(requestId, Read{read.requestType, read.scene});
    const QJsonObject requestData =
        read.scene.isEmpty() ? QJsonObject() : QJsonObject{{u"sceneName"_qs, read.scene}};
    m_socket->sendTextMessage(
        QString::fromUtf8(obs::requestMessage(read.requestType, requestId, requestData)));
}

void ObsInput::read(const QString& requestType) {
    if (pendingRead(requestType) == nullptr) {
        send(Read{requestType, {}});
    }
}

void ObsInput::readScene(const QString& scene, bool group) {
    // Scene reads wait while as many as the scenes followed are under way; update() asks for
    // the missing ones again with each answer.
    const auto sceneReads =
        std::count_if(m_pending.cbegin(), m_pending.cend(),
                      [](const Read& pending) { return !pending.scene.isEmpty(); });
    if (pendingSceneRead(scene) == nullptr &&
        static_cast<std::size_t>(sceneReads) < ObsScenes::maxScenes) {
        send(Read{group ? getGroupSceneItemList : getSceneItemList, scene});
    }
}

void ObsInput::readAgain(const QString& requestType) {
    if (Read* pending = pendingRead(requestType)) {
        pending->again = true;
    } else {
        read(requestType);
    }
}

void ObsInput::readSceneAgain(const QString& scene) {
    if (Read* pending = pendingSceneRead(scene)) {
        pending->again = true;
    } else if (const std::optional<bool> group = m_scenes.isGroup(scene)) {
        readScene(scene, *group);
    }
}

void ObsInput::forgetRead(const QString& requestType) {
    m_pending.removeIf(
        [&](const auto& pending) { return pending.value().requestType == requestType; });
}

void ObsInput::refuseMessage(const MixerProblem& problem) {
    m_refusedNow = true;
    refuse(problem);
}

QString ObsInput::address() const {
    return m_host + u':' + QString::number(m_port);
}

}  // namespace app::mixers
