#include "app/utils/box_manager.h"

#include <memory>
#include <string>
#include <utility>

#include <QLoggingCategory>

#include "app/utils/device_state_adapter.h"
#include "app/utils/followed_inputs_text.h"
#include "app/utils/shortcut_text.h"
#include "app/utils/tally_light_adapter.h"
#include "platform/box_store/box_errors.h"
#include "platform/box_store/color_adapter.h"
#include "platform/error_hook/uncaught_error_hook.h"

Q_LOGGING_CATEGORY(lcBoxManager, "tally.boxes")

namespace app {
namespace {

using box_store::BoxValue;

const QString boxesFolder = QStringLiteral("/boxes_quendle");

const QString tallyLightBox = QStringLiteral("tally_light_box");
const QString shortcutBox = QStringLiteral("shortcut_box");
const QString globalColorBox = QStringLiteral("global_color_box");
const QString liveKeySetBox = QStringLiteral("live_key_set_box");
// Keyed by light id: the light's followed inputs as a JSON array of [mixer id, input key] pairs.
const QString followedInputsBox = QStringLiteral("mixer_input_box");

constexpr const char* tallyLightMapKey = "tally_light_map";
constexpr const char* shortcutMapKey = "shortcut_map";
constexpr const char* previewColorKey = "preview_color";
constexpr const char* liveColorKey = "live_color";
constexpr const char* liveKeySetKey = "live_key_set";

std::string keyText(const BoxValue& key) {
    if (key.kind() == BoxValue::Kind::integer) {
        return std::to_string(key.asInteger());
    }
    if (key.kind() != BoxValue::Kind::text) {
        throw box_store::BoxTypeError("A key of the stored light map is not a text.");
    }
    return key.asText();
}

std::optional<ordelle::Color> colorFrom(const std::optional<BoxValue>& stored) {
    if (!stored) {
        return std::nullopt;
    }
    return stored->asRecord<box_store::ArgbColor>();
}

}  // namespace

const state::Provider<BoxManager> boxManagerProvider{"boxManagerProvider", [](state::Ref&) {
                                                         return std::make_unique<BoxManager>();
                                                     }};

BoxManager::BoxManager() : Notifier(BoxWrites()) {
    m_store.registerAdapter(std::make_unique<TallyLightAdapter>());
    m_store.registerAdapter(std::make_unique<DeviceStateAdapter>());
    m_store.registerAdapter(std::make_unique<box_store::ColorAdapter>());
}

void BoxManager::openBoxes(const QString& directory) {
    m_store.init(directory + boxesFolder);
    for (const QString& box :
         {tallyLightBox, shortcutBox, globalColorBox, liveKeySetBox, followedInputsBox}) {
        m_store.openBox(box);
    }
}

void BoxManager::closeTallyLightBox() {
    m_store.close();
}

std::optional<BoxValue> BoxManager::get(const QString& boxName, std::string_view key) const {
    return m_store.box(boxName).get(key);
}

template <class MakeValue>
void BoxManager::put(const QString& boxName, std::string_view key, const MakeValue& makeValue) {
    errors::runGuarded([&] {
        try {
            m_store.box(boxName).put(key, makeValue());
        } catch (const box_store::BoxWriteError& failure) {
            setWrites({.failure = failure.what()});
            throw;
        }
        setWrites({});
    });
}

void BoxManager::setWrites(BoxWrites writes) {
    if (writes != state()) {
        setState(std::move(writes));
    }
}

TallyLightMap BoxManager::getTallyLightMap() const {
    TallyLightMap lights;
    if (const std::optional<BoxValue> stored = get(tallyLightBox, tallyLightMapKey)) {
        for (const box_store::BoxMapEntry& entry : stored->asMap()) {
            lights.insertOrAssign(keyText(entry.key), entry.value.asRecord<ordelle::TallyLight>());
        }
    }
    return lights;
}

void BoxManager::putTallyLightMap(const TallyLightMap& lights) {
    put(tallyLightBox, tallyLightMapKey, [&lights] {
        BoxValue::Map entries;
        entries.reserve(lights.size());
        for (const auto& [id, light] : lights) {
            entries.push_back({BoxValue::text(id), BoxValue::record(light)});
        }
        return BoxValue::map(std::move(entries));
    });
}

ShortcutsByLight BoxManager::getShortcuts() const {
    const std::optional<BoxValue> stored = get(shortcutBox, shortcutMapKey);
    return stored ? shortcutsFromText(stored->asText()) : ShortcutsByLight();
}

void BoxManager::putShortcuts(const ShortcutsByLight& shortcuts) {
    put(shortcutBox, shortcutMapKey,
        [&shortcuts] { return BoxValue::text(shortcutsToText(shortcuts)); });
}

KeySet BoxManager::getGlobalLiveKeySet() const {
    const std::optional<BoxValue> stored = get(liveKeySetBox, liveKeySetKey);
    return stored ? KeySet(stored->asIntegerList()) : KeySet();
}

void BoxManager::putGlobalLiveKeySet(const KeySet& keys) {
    put(liveKeySetBox, liveKeySetKey, [&keys] { return BoxValue::integerList(keys.keys()); });
}

FollowedInputsByLight BoxManager::getFollowedInputs() const {
    FollowedInputsByLight followed;
    const box_store::Box& box = m_store.box(followedInputsBox);
    for (const box_store::BoxKey& key : box.keys()) {
        const std::string* lightId = std::get_if<std::string>(&key);
        const std::optional<BoxValue> stored = lightId ? box.get(*lightId) : std::nullopt;
        std::optional<FollowedInputs> inputs;
        if (stored && stored->kind() == BoxValue::Kind::text) {
            inputs = followedInputsFromText(stored->asText());
        }
        if (!inputs) {
            qCWarning(lcBoxManager) << "a light's followed mixer inputs cannot be read: left out";
        } else if (!inputs->empty()) {
            followed.emplace(*lightId, std::move(*inputs));
        }
    }
    return followed;
}

void BoxManager::putFollowedInputs(const std::string& lightId, const FollowedInputs& inputs) {
    put(followedInputsBox, lightId,
        [&inputs] { return BoxValue::text(followedInputsToText(inputs)); });
}

StoredGlobalColors BoxManager::getGlobalColor() const {
    return {
        .live = colorFrom(get(globalColorBox, liveColorKey)),
        .preview = colorFrom(get(globalColorBox, previewColorKey)),
    };
}

void BoxManager::putGlobalColor(ordelle::Color live, ordelle::Color preview) {
    put(globalColorBox, previewColorKey, [preview] { return BoxValue::record(preview); });
    put(globalColorBox, liveColorKey, [live] { return BoxValue::record(live); });
}

}  // namespace app
