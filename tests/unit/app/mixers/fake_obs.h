#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWebSocketServer>

#include "app/mixers/obs_messages.h"

class QWebSocket;

namespace app::mixers::testing {

// One item of a fake scene: an input, a nested scene or a group, shown or hidden.
struct FakeItem {
    QString source;
    bool shown = true;
    obs::ItemKind kind = obs::ItemKind::input;
};

// What the fake OBS holds; the tests set it before the input connects, and change it through
// FakeObs so that the events go out.
struct FakeObsModel {
    QStringList inputs;
    // Scenes and groups by name; a group is also in groups.
    std::map<QString, std::vector<FakeItem>> scenes;
    QSet<QString> groups;
    QString program;
    QString preview;
    bool studioMode = false;
};

// Plays OBS Studio's WebSocket server (obs-websocket 5) on 127.0.0.1 for the input's tests: the
// greeting with or without a password challenge, the requests the input makes, and the events
// of the changes a test makes. A wrong password is answered as OBS does, with close code 4009.
class FakeObs final : public QObject {
    Q_OBJECT

public:
    explicit FakeObs(FakeObsModel model, QString password = {});
    ~FakeObs() override;

    // On the given port, or on any free one; false when it cannot.
    bool listen(quint16 port = 0);
    quint16 port() const { return m_port; }
    // Stops listening and drops every client, as OBS does when it quits.
    void goAway();

    // Clients that connected, and those that were identified, since the start.
    int connections() const { return m_connections; }
    int identified() const { return m_identified; }
    const FakeObsModel& model() const { return m_model; }

    void setProgram(const QString& scene);
    void setPreview(const QString& scene);
    void setStudioMode(bool on);
    void setShown(const QString& scene, const QString& source, bool shown);
    void addInput(const QString& input);
    void renameInput(const QString& from, const QString& to);
    // Sends the text as it is to every identified client.
    void sendRaw(const QString& text);

private:
    void greet(QWebSocket* client);
    void onText(QWebSocket* client, const QString& text);
    QJsonObject answer(const QString& requestType, const QJsonObject& requestData, bool& succeeded,
                       int& code) const;
    QJsonObject itemsOf(const QString& scene) const;
    void sendEvent(const QString& eventType, const QJsonObject& eventData);

    FakeObsModel m_model;
    QString m_password;
    QWebSocketServer m_server;
    quint16 m_port = 0;
    std::vector<QWebSocket*> m_clients;
    QSet<QWebSocket*> m_identifiedClients;
    int m_connections = 0;
    int m_identified = 0;
};

}  // namespace app::mixers::testing
