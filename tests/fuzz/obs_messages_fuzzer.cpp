#include <cstddef>
#include <cstdint>
#include <variant>

#include <QByteArray>
#include <QJsonObject>

#include "app/mixers/obs_messages.h"
#include "app/mixers/obs_scenes.h"

// Any text OBS (or something claiming to be it) sends in a frame: reading it must end in a
// message or a refusal, and the data of an event or an answer read as each field the input reads,
// with the scene items followed as a scene of their own that nests itself, which must end.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace app::mixers;
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<obs::ServerMessage> message = obs::readServerMessage(text);
    if (!message) {
        return 0;
    }
    QJsonObject fields;
    if (const auto* event = std::get_if<obs::Event>(&*message)) {
        fields = event->eventData;
    } else if (const auto* response = std::get_if<obs::RequestResponse>(&*message)) {
        fields = response->responseData;
    }
    obs::readName(fields, u"sceneName");
    obs::readFlag(fields, u"sceneItemEnabled");
    obs::readItemId(fields, u"sceneItemId");
    obs::readInputNames(fields);
    if (std::optional<std::vector<obs::SceneItem>> items = obs::readSceneItems(fields)) {
        if (items->size() > obs::maxSceneItems) {
            __builtin_trap();
        }
        ObsScenes scenes;
        for (const obs::SceneItem& item : *items) {
            scenes.setItems(item.sourceName, item.kind == obs::ItemKind::group, *items);
        }
        scenes.setItems(u"root"_qs, false, *items);
        const ObsScenes::Reach reach = scenes.follow({u"root"_qs});
        if (reach.unknown.size() > ObsScenes::maxScenes) {
            __builtin_trap();
        }
        scenes.visibleInputs(u"root"_qs);
    }
    return 0;
}
