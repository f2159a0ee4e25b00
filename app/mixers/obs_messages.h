#pragma once

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The messages of OBS Studio's WebSocket server (obs-websocket 5), read and written without a
// socket: each is a JSON text {"op": N, "d": {...}}. Nothing here throws; what cannot be read is
// refused as a whole (an empty optional), so that a half-read message never changes a tally.
namespace app::mixers::obs {

// Bounds on what OBS can make the server read and keep. A message larger than maxMessageSize is
// not read at all (the socket closes the connection); OBS's largest answer we ask for, a scene's
// items with their transforms, takes well under 1 KiB an item.
inline constexpr qsizetype maxMessageSize = 1 << 20;
// Longer names are refused with their message: OBS names are a line of a list, not a text.
inline constexpr qsizetype maxNameLength = 256;
// Items of one scene that are read; the rest are not followed.
inline constexpr std::size_t maxSceneItems = 1'000;

// The event categories this client subscribes to (Identify's bit mask): scene collections
// (Config), the program and preview scenes and their names (Scenes), the inputs (Inputs), the
// items shown in scenes (SceneItems) and studio mode (Ui).
enum EventCategory : int {
    config = 1 << 1,
    scenes = 1 << 2,
    inputs = 1 << 3,
    sceneItems = 1 << 7,
    ui = 1 << 10,
};
inline constexpr int eventSubscriptions = config | scenes | inputs | sceneItems | ui;

// Hello (op 0): the server's first message. It carries a challenge when OBS asks for a password.
struct Authentication {
    QString challenge;
    QString salt;
};
struct Hello {
    std::optional<Authentication> authentication;
};
// Identified (op 2): the session is open and requests may follow.
struct Identified {};
// Event (op 5); eventData is empty for the events that carry none.
struct Event {
    QString eventType;
    QJsonObject eventData;
};
// RequestResponse (op 7); responseData is empty when OBS sent none (a failed request).
struct RequestResponse {
    QString requestType;
    QString requestId;
    bool succeeded = false;
    int code = 0;
    QJsonObject responseData;
};
// A message of an op this client does not use (a batch answer, an op of a later version).
struct OtherMessage {
    int op = 0;
};
using ServerMessage = std::variant<Hello, Identified, Event, RequestResponse, OtherMessage>;

// The message in one text frame; empty when it is not JSON, not an object with an integer "op"
// and an object "d", or when "d" lacks a field its op needs or holds it with another type.
std::optional<ServerMessage> readServerMessage(const QByteArray& text);

// What a scene shows: an input, another scene nested in it, or a group (a scene of its own whose
// items OBS lists apart).
enum class ItemKind { input, scene, group };
struct SceneItem {
    QString sourceName;
    qint64 sceneItemId = 0;
    bool enabled = false;
    ItemKind kind = ItemKind::input;

    friend bool operator==(const SceneItem&, const SceneItem&) = default;
};

// The fields of an answer's or an event's data; empty when missing or of another type.
// A name: a string of 1 to maxNameLength characters.
std::optional<QString> readName(const QJsonObject& data, QStringView key);
std::optional<bool> readFlag(const QJsonObject& data, QStringView key);
// A scene item's id: an integer.
std::optional<qint64> readItemId(const QJsonObject& data, QStringView key);
// The "sceneItems" of GetSceneItemList and GetGroupSceneItemList, at most maxSceneItems of them.
std::optional<std::vector<SceneItem>> readSceneItems(const QJsonObject& data);
// The input names of GetInputList's "inputs", in OBS's order.
std::optional<std::vector<QString>> readInputNames(const QJsonObject& data);

// What Identify carries for a password: base64(sha256(base64(sha256(password + salt)) +
// challenge)), from the password's UTF-8 bytes.
QString authenticationString(const QString& password, const QString& salt,
                             const QString& challenge);
// Identify (op 1) for rpc version 1 with eventSubscriptions; the authentication string when OBS
// asked for one.
QByteArray identifyMessage(const std::optional<QString>& authentication);
// Request (op 6).
QByteArray requestMessage(const QString& requestType, const QString& requestId,
                          const QJsonObject& requestData = {});

}  // namespace app::mixers::obs
