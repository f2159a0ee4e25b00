#include "tests/unit/app/mixers/fake_obs.h"

#include <algorithm>

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebSocket>

namespace app::mixers::testing {
namespace {

const QString salt = u"lM1GncleQOaCu9lT1yeUZhFYnqhsLLP1G5lAGo3ixaI="_qs;
const QString challenge = u"+IxH4CnCiqpX1rM9scsNynZzbOe4KhDeYcTNS3PDaeY="_qs;

QString textOf(int op, const QJsonObject& data) {
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{u"op"_qs, op}, {u"d"_qs, data}}).toJson(QJsonDocument::Compact));
}

}  // namespace

FakeObs::FakeObs(FakeObsModel model, QString password)
    : m_model(std::move(model)),
      m_password(std::move(password)),
      m_server(u"fake obs"_qs, QWebSocketServer::NonSecureMode) {
    connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
        while (QWebSocket* client = m_server.nextPendingConnection()) {
            greet(client);
        }
    });
}

FakeObs::~FakeObs() {
    goAway();
}

bool FakeObs::listen(quint16 port) {
    if (!m_server.listen(QHostAddress::LocalHost, port)) {
        return false;
    }
    m_port = m_server.serverPort();
    return true;
}

void FakeObs::goAway() {
    m_server.close();
    for (QWebSocket* client : m_clients) {
        client->disconnect(this);
        client->abort();
        client->deleteLater();
    }
    m_clients.clear();
    m_identifiedClients.clear();
}

void FakeObs::greet(QWebSocket* client) {
    ++m_connections;
    m_clients.push_back(client);
    client->setParent(this);
    connect(client, &QWebSocket::textMessageReceived, this,
            [this, client](const QString& text) { onText(client, text); });
    connect(client, &QWebSocket::disconnected, this, [this, client] {
        std::erase(m_clients, client);
        m_identifiedClients.remove(client);
        client->deleteLater();
    });
    QJsonObject hello{{u"obsWebSocketVersion"_qs, u"5.1.0"_qs}, {u"rpcVersion"_qs, 1}};
    if (!m_password.isEmpty()) {
        hello.insert(u"authentication",
                     QJsonObject{{u"challenge"_qs, challenge}, {u"salt"_qs, salt}});
    }
    client->sendTextMessage(textOf(0, hello));
}

void FakeObs::onText(QWebSocket* client, const QString& text) {
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonObject data = message.value(u"d").toObject();
    const int op = message.value(u"op").toInt(-1);
    if (op == 1) {
        if (!m_password.isEmpty() && data.value(u"authentication").toString() !=
                                         obs::authenticationString(m_password, salt, challenge)) {
            client->close(static_cast<QWebSocketProtocol::CloseCode>(4009),
                          u"Authentication failed."_qs);
            return;
        }
        ++m_identified;
        m_identifiedClients.insert(client);
        client->sendTextMessage(textOf(2, QJsonObject{{u"negotiatedRpcVersion"_qs, 1}}));
    } else if (op == 6 && m_identifiedClients.contains(client)) {
        const QString requestType = data.value(u"requestType").toString();
        bool succeeded = true;
        int code = 100;
        QJsonObject response{
            {u"requestType"_qs, requestType},
            {u"requestId"_qs, data.value(u"requestId")},
        };
        const QJsonObject responseData =
            answer(requestType, data.value(u"requestData").toObject(), succeeded, code);
        response.insert(u"requestStatus",
                        QJsonObject{{u"result"_qs, succeeded}, {u"code"_qs, code}});
        if (succeeded) {
            response.insert(u"responseData", responseData);
        }
        client->sendTextMessage(textOf(7, response));
    }
}

QJsonObject FakeObs::answer(const QString& requestType, const QJsonObject& requestData,
                            bool& succeeded, int& code) const {
    const QString scene = requestData.value(u"sceneName").toString();
    if (requestType == u"GetStudioModeEnabled") {
        return {{u"studioModeEnabled"_qs, m_model.studioMode}};
    }
    if (requestType == u"GetCurrentProgramScene") {
        return {{u"currentProgramSceneName"_qs, m_model.program}};
    }
    if (requestType == u"GetCurrentPreviewScene" && m_model.studioMode) {
        return {{u"currentPreviewSceneName"_qs, m_model.preview}};
    }
    if (requestType == u"GetInputList") {
        QJsonArray inputs;
        for (const QString& input : m_model.inputs) {
            inputs.append(QJsonObject{{u"inputName"_qs, input},
                                      {u"inputKind"_qs, u"ffmpeg_source"_qs},
                                      {u"unversionedInputKind"_qs, u"ffmpeg_source"_qs}});
        }
        return {{u"inputs"_qs, inputs}};
    }
    const bool group = m_model.groups.contains(scene);
    if (m_model.scenes.contains(scene) && ((requestType == u"GetSceneItemList" && !group) ||
                                           (requestType == u"GetGroupSceneItemList" && group))) {
        return itemsOf(scene);
    }
    // As OBS: 506 without studio mode, 600 for what it does not know.
    succeeded = false;
    code = requestType == u"GetCurrentPreviewScene" ? 506 : 600;
    return {};
}

QJsonObject FakeObs::itemsOf(const QString& scene) const {
    QJsonArray items;
    qint64 id = 0;
    for (const FakeItem& item : m_model.scenes.at(scene)) {
        const bool input = item.kind == obs::ItemKind::input;
        items.append(QJsonObject{
            {u"sourceName"_qs, item.source},
            {u"sceneItemId"_qs, ++id},
            {u"sceneItemEnabled"_qs, item.shown},
            {u"isGroup"_qs, input ? QJsonValue() : QJsonValue(item.kind == obs::ItemKind::group)},
            {u"inputKind"_qs, input ? QJsonValue(u"ffmpeg_source"_qs) : QJsonValue()},
        });
    }
    return {{u"sceneItems"_qs, items}};
}

void FakeObs::setProgram(const QString& scene) {
    m_model.program = scene;
    sendEvent(u"CurrentProgramSceneChanged"_qs, {{u"sceneName"_qs, scene}});
}

void FakeObs::setPreview(const QString& scene) {
    m_model.preview = scene;
    sendEvent(u"CurrentPreviewSceneChanged"_qs, {{u"sceneName"_qs, scene}});
}

void FakeObs::setStudioMode(bool on) {
    m_model.studioMode = on;
    sendEvent(u"StudioModeStateChanged"_qs, {{u"studioModeEnabled"_qs, on}});
}

void FakeObs::setShown(const QString& scene, const QString& source, bool shown) {
    std::vector<FakeItem>& items = m_model.scenes.at(scene);
    const auto item = std::find_if(items.begin(), items.end(),
                                   [&](const FakeItem& each) { return each.source == source; });
    item->shown = shown;
    sendEvent(u"SceneItemEnableStateChanged"_qs,
              {{u"sceneName"_qs, scene},
               {u"sceneItemId"_qs, static_cast<qint64>(item - items.begin()) + 1},
               {u"sceneItemEnabled"_qs, shown}});
}

void FakeObs::addInput(const QString& input) {
    m_model.inputs.append(input);
    sendEvent(u"InputCreated"_qs,
              {{u"inputName"_qs, input}, {u"inputKind"_qs, u"ffmpeg_source"_qs}});
}

void FakeObs::renameInput(const QString& from, const QString& to) {
    m_model.inputs.replace(m_model.inputs.indexOf(from), to);
    for (auto& [scene, items] : m_model.scenes) {
        for (FakeItem& item : items) {
            if (item.source == from) {
                item.source = to;
            }
        }
    }
    sendEvent(u"InputNameChanged"_qs, {{u"oldInputName"_qs, from}, {u"inputName"_qs, to}});
}

void FakeObs::sendRaw(const QString& text) {
    for (QWebSocket* client : m_identifiedClients) {
        client->sendTextMessage(text);
    }
}

void FakeObs::sendEvent(const QString& eventType, const QJsonObject& eventData) {
    sendRaw(textOf(5, QJsonObject{{u"eventType"_qs, eventType}, {u"eventData"_qs, eventData}}));
}

}  // namespace app::mixers::testing
