#include "app/mixers/obs_messages.h"

#include <algorithm>
#include <cmath>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include "app/mixers/mixer_source.h"

namespace app::mixers::obs {
namespace {

// JSON numbers are doubles: an integer is one without a fraction, within the range a double
// holds exactly.
std::optional<qint64> integerOf(const QJsonValue& value) {
    constexpr double exactLimit = 9'007'199'254'740'992.0;  // 2^53
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number || std::abs(number) > exactLimit) {
        return std::nullopt;
    }
    return static_cast<qint64>(number);
}

std::optional<Hello> readHello(const QJsonObject& data) {
    if (!integerOf(data.value(u"rpcVersion"))) {
        return std::nullopt;
    }
    const QJsonValue authentication = data.value(u"authentication");
    if (authentication.isUndefined()) {
        return Hello{};
    }
    const QJsonValue challenge = authentication.toObject().value(u"challenge");
    const QJsonValue salt = authentication.toObject().value(u"salt");
    if (!challenge.isString() || !salt.isString()) {
        return std::nullopt;
    }
    return Hello{Authentication{challenge.toString(), salt.toString()}};
}

std::optional<Event> readEvent(const QJsonObject& data) {
    const QJsonValue eventType = data.value(u"eventType");
    const QJsonValue eventData = data.value(u"eventData");
    if (!eventType.isString() || !(eventData.isUndefined() || eventData.isObject())) {
        return std::nullopt;
    }
    return Event{eventType.toString(), eventData.toObject()};
}

std::optional<RequestResponse> readRequestResponse(const QJsonObject& data) {
    const QJsonValue requestType = data.value(u"requestType");
    const QJsonValue requestId = data.value(u"requestId");
    const QJsonObject status = data.value(u"requestStatus").toObject();
    const QJsonValue result = status.value(u"result");
    const std::optional<qint64> code = integerOf(status.value(u"code"));
    const QJsonValue responseData = data.value(u"responseData");
    if (!requestType.isString() || !requestId.isString() || !result.isBool() || !code ||
        !(responseData.isUndefined() || responseData.isObject())) {
        return std::nullopt;
    }
    return RequestResponse{requestType.toString(), requestId.toString(), result.toBool(),
                           static_cast<int>(std::clamp<qint64>(*code, 0, 0xffff)),
                           responseData.toObject()};
}

// A field that may be absent or null (the kind of an item that is not an input, whether an
// input is a group) or of the type asked.
bool absentOr(const QJsonValue& value, QJsonValue::Type type) {
    return value.isUndefined() || value.isNull() || value.type() == type;
}

std::optional<SceneItem> readSceneItem(const QJsonObject& item) {
    const std::optional<QString> sourceName = readName(item, u"sourceName");
    const std::optional<qint64> sceneItemId = readItemId(item, u"sceneItemId");
    const std::optional<bool> enabled = readFlag(item, u"sceneItemEnabled");
    const QJsonValue inputKind = item.value(u"inputKind");
    const QJsonValue isGroup = item.value(u"isGroup");
    if (!sourceName || !sceneItemId || !enabled || !absentOr(inputKind, QJsonValue::String) ||
        !absentOr(isGroup, QJsonValue::Bool)) {
        return std::nullopt;
    }
    // OBS gives an input's kind, and says of a scene whether it is a group; anything else an
    // item shows is a scene.
    const ItemKind kind = inputKind.isString() ? ItemKind::input
                          : isGroup.toBool()   ? ItemKind::group
                                               : ItemKind::scene;
    return SceneItem{*sourceName, *sceneItemId, *enabled, kind};
}

QByteArray messageOf(int op, const QJsonObject& data) {
    return QJsonDocument(QJsonObject{{u"op"_qs, op}, {u"d"_qs, data}})
        .toJson(QJsonDocument::Compact);
}

}  // namespace

std::optional<ServerMessage> readServerMessage(const QByteArray& text) {
    if (text.size() > maxMessageSize) {
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const std::optional<qint64> op = integerOf(document.object().value(u"op"));
    const QJsonValue data = document.object().value(u"d");
    if (!op || !data.isObject()) {
        return std::nullopt;
    }
    switch (*op) {
        case 0:
            return readHello(data.toObject());
        case 2:
            if (!integerOf(data.toObject().value(u"negotiatedRpcVersion"))) {
                return std::nullopt;
            }
            return Identified{};
        case 5:
            return readEvent(data.toObject());
        case 7:
            return readRequestResponse(data.toObject());
        default:
            return OtherMessage{static_cast<int>(std::clamp<qint64>(*op, -1, 0xffff))};
    }
}

std::optional<QString> readName(const QJsonObject& data, QStringView key) {
    const QJsonValue value = data.value(key);
    if (!value.isString()) {
        return std::nullopt;
    }
    QString name = value.toString();
    if (name.isEmpty() || name.size() > maxNameLength) {
        return std::nullopt;
    }
    return name;
}

std::optional<bool> readFlag(const QJsonObject& data, QStringView key) {
    const QJsonValue value = data.value(key);
    if (!value.isBool()) {
        return std::nullopt;
    }
    return value.toBool();
}

std::optional<qint64> readItemId(const QJsonObject& data, QStringView key) {
    return integerOf(data.value(key));
}

std::optional<std::vector<SceneItem>> readSceneItems(const QJsonObject& data) {
    const QJsonValue list = data.value(u"sceneItems");
    if (!list.isArray()) {
        return std::nullopt;
    }
    std::vector<SceneItem> items;
    const QJsonArray array = list.toArray();
    for (qsizetype index = 0; index < array.size() && items.size() < maxSceneItems; ++index) {
        std::optional<SceneItem> item = readSceneItem(array.at(index).toObject());
        if (!item) {
            return std::nullopt;
        }
        items.push_back(std::move(*item));
    }
    return items;
}

std::optional<std::vector<QString>> readInputNames(const QJsonObject& data) {
    const QJsonValue list = data.value(u"inputs");
    if (!list.isArray()) {
        return std::nullopt;
    }
    std::vector<QString> names;
    const QJsonArray array = list.toArray();
    for (qsizetype index = 0; index < array.size() && names.size() < maxSources; ++index) {
        std::optional<QString> name = readName(array.at(index).toObject(), u"inputName");
        if (!name) {
            return std::nullopt;
        }
        names.push_back(std::move(*name));
    }
    return names;
}

QString authenticationString(const QString& password, const QString& salt,
                             const QString& challenge) {
    const QByteArray secret =
        QCryptographicHash::hash((password + salt).toUtf8(), QCryptographicHash::Sha256).toBase64();
    return QString::fromLatin1(
        QCryptographicHash::hash(secret + challenge.toUtf8(), QCryptographicHash::Sha256)
            .toBase64());
}

QByteArray identifyMessage(const std::optional<QString>& authentication) {
    QJsonObject data{{u"rpcVersion"_qs, 1}, {u"eventSubscriptions"_qs, eventSubscriptions}};
    if (authentication) {
        data.insert(u"authentication", *authentication);
    }
    return messageOf(1, data);
}

QByteArray requestMessage(const QString& requestType, const QString& requestId,
                          const QJsonObject& requestData) {
    QJsonObject data{{u"requestType"_qs, requestType}, {u"requestId"_qs, requestId}};
    if (!requestData.isEmpty()) {
        data.insert(u"requestData", requestData);
    }
    return messageOf(6, data);
}

}  // namespace app::mixers::obs
