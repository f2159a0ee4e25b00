#include "app/providers/shortcut_provider.h"

#include <algorithm>
#include <variant>

#include <QLoggingCategory>

#include "app/controllers/tally_light_controller.h"
#include "app/providers/global_live_key_set_provider.h"
#include "app/providers/tally_lights_provider.h"
#include "app/utils/box_manager.h"
#include "platform/box_store/box_errors.h"

Q_LOGGING_CATEGORY(lcShortcuts, "tally.shortcuts")

namespace app {

const state::Provider<Shortcut> shortcutProvider{"shortcutProvider", [](state::Ref& ref) {
                                                     return std::make_unique<Shortcut>(ref);
                                                 }};

namespace {

template <class Intent>
bool holds(const ShortcutIntent& intent) {
    return std::holds_alternative<Intent>(intent);
}

template <class Intent>
LightShortcutMap without(const LightShortcutMap& shortcuts) {
    LightShortcutMap kept;
    for (const auto& [keys, intent] : shortcuts) {
        if (!holds<Intent>(intent)) {
            kept.insertOrAssign(keys, intent);
        }
    }
    return kept;
}

// Every live entry goes; the live key set, when there is one, comes in their
// place. A preview key set equal to it becomes the live entry.
LightShortcutMap withLiveKeySet(const LightShortcutMap& shortcuts, const KeySet& live) {
    LightShortcutMap next = without<LiveIntent>(shortcuts);
    if (!live.empty()) {
        next.insertOrAssign(live, LiveIntent{});
    }
    return next;
}

LightShortcuts shortcutsOf(const LightShortcutMap& shortcuts) {
    LightShortcuts result;
    std::vector<KeySet> previews;
    for (const auto& [keys, intent] : shortcuts) {
        if (holds<LiveIntent>(intent)) {
            result.live = keys;
        } else {
            previews.push_back(keys);
        }
    }
    if (!previews.empty()) {
        result.previews = std::move(previews);
    }
    return result;
}

bool anyEquals(const std::vector<KeySet>& candidates, const KeySet& keys) {
    return std::ranges::find(candidates, keys) != candidates.end();
}

// The first light, in the given order, whose key sets clash with the query.
// The new live key set is compared with the others' preview key sets only:
// their live key set is the live key set itself.
DuplicateCheck duplicatesIn(const ShortcutState& state, const std::vector<std::string>& ids,
                            const DuplicateQuery& query) {
    const KeySet newLive = query.newLiveKeys.value_or(KeySet());
    const std::vector<KeySet> newPreviews = query.newPreviews.value_or(std::vector<KeySet>());
    for (const std::string& id : ids) {
        const LightShortcutRecord* other = state.find(id);
        if (id == query.ownerId || other == nullptr) {
            continue;
        }
        DuplicateCheck found;
        const LightShortcuts shortcuts = shortcutsOf(other->shortcuts);
        for (const KeySet& preview : shortcuts.previews.value_or(std::vector<KeySet>())) {
            if (anyEquals(newPreviews, preview)) {
                found.previewDuplicatedId = id;
            }
            if (!newLive.empty() && newLive == preview) {
                found.liveDuplicatedId = id;
            }
        }
        if (shortcuts.live && anyEquals(newPreviews, *shortcuts.live)) {
            found.previewDuplicatedId = id;
        }
        if (found.liveDuplicatedId || found.previewDuplicatedId) {
            return found;
        }
    }
    return {};
}

}  // namespace

Shortcut::Shortcut(state::Ref& ref) : Notifier(ShortcutState()), m_ref(ref) {
    // The count is republished with every change of the registry; the pass
    // runs only when it changed.
    m_activeLightCount =
        ref.listen(activeTallyLightCountProvider, [this](std::int64_t previous, std::int64_t next) {
            if (previous != next) {
                runActiveLightPass();
            }
        });
}

std::vector<std::string> Shortcut::activeIds() const {
    return m_ref.notifier(tallyLightControllerProvider).getActiveTallyLightIds();
}

const KeySet& Shortcut::liveKeySet() const {
    return m_ref.read(globalLiveKeySetProvider);
}

LightShortcutRecord Shortcut::newRecord(const std::string& id) const {
    state::Ref& ref = m_ref;
    return {
        .shortcuts = {},
        .keyboardHook = {
            .preview = [&ref,
                        id] { ref.notifier(tallyLightControllerProvider).setPreview(id, true); },
            .live =
                [&ref] { ref.notifier(tallyLightControllerProvider).findPreviewAndMakeItLive(); },
        }};
}

// A stored map that cannot be read is treated as empty, so that lights still
// connect; the next save writes the shortcuts of the active lights over it.
void Shortcut::reloadSavedShortcuts() {
    try {
        m_savedShortcuts = m_ref.notifier(boxManagerProvider).getShortcuts();
    } catch (const box_store::BoxTypeError& error) {
        qCWarning(lcShortcuts) << "The stored shortcuts cannot be read; they are left out:"
                               << error.what();
        m_savedShortcuts = {};
    }
}

void Shortcut::runActiveLightPass() {
    const std::vector<std::string> active = activeIds();
    const KeySet live = liveKeySet();

    // The records of the lights still active keep their place; new ones come after.
    ShortcutState next;
    for (const auto& [id, record] : state()) {
        if (std::ranges::find(active, id) != active.end()) {
            next.insertOrAssign(id, record);
        }
    }
    for (const std::string& id : active) {
        if (!next.contains(id)) {
            next.insertOrAssign(id, newRecord(id));
        }
    }
    reloadSavedShortcuts();

    // Light by light: the check of a light sees the lights before it as this
    // pass has just made them.
    for (const std::string& id : active) {
        LightShortcutRecord record = next.at(id);
        if (const LightShortcutMap* stored = m_savedShortcuts.find(id)) {
            const LightShortcuts saved = shortcutsOf(*stored);
            const DuplicateCheck clash =
                duplicatesIn(next, active,
                             {.newLiveKeys = saved.live.value_or(KeySet()),
                              .newPreviews = saved.previews.value_or(std::vector<KeySet>()),
                              .ownerId = id});
            LightShortcutMap kept = *stored;
            if (clash.previewDuplicatedId) {
                kept = without<PreviewIntent>(kept);
            }
            if (clash.liveDuplicatedId) {
                kept = without<LiveIntent>(kept);
            }
            if (kept.empty()) {
                m_savedShortcuts.erase(id);
            } else {
                m_savedShortcuts.insertOrAssign(id, kept);
            }
            record.shortcuts = kept;
        }
        record.shortcuts = withLiveKeySet(record.shortcuts, live);
        next.insertOrAssign(id, std::move(record));
    }
    setState(std::move(next));
}

void Shortcut::setShortcuts(const ShortcutChange& change) {
    if (change.liveKeySet) {
        m_ref.notifier(globalLiveKeySetProvider).setLiveKeySet(*change.liveKeySet);
    }
    const KeySet live = liveKeySet();

    ShortcutState next = state();
    for (const std::string& id : activeIds()) {
        const LightShortcutRecord* current = next.find(id);
        if (current == nullptr) {
            continue;  // it gets its record at the next pass
        }
        LightShortcutRecord record = *current;
        if (change.id == id) {
            record.shortcuts = {};
            for (const KeySet& preview : change.previewKeySets.value_or(std::vector<KeySet>())) {
                record.shortcuts.insertOrAssign(preview, PreviewIntent{id});
            }
        }
        // Also when the live key set was just emptied: the old one must stop firing.
        record.shortcuts = withLiveKeySet(record.shortcuts, live);
        next.insertOrAssign(id, std::move(record));
    }
    setState(std::move(next));
    save();
}

void Shortcut::forgetLight(const std::string& id) {
    reloadSavedShortcuts();
    const bool stored = m_savedShortcuts.erase(id);
    ShortcutState next = state();
    const bool held = next.erase(id);
    if (held) {
        setState(std::move(next));
    }
    if (stored || held) {
        save();
    }
}

void Shortcut::save() {
    ShortcutsByLight stored = m_savedShortcuts;
    for (const auto& [id, record] : state()) {
        stored.insertOrAssign(id, record.shortcuts);
    }
    m_ref.notifier(boxManagerProvider).putShortcuts(stored);
}

DuplicateCheck Shortcut::checkDuplicateWithOthers(const DuplicateQuery& query) const {
    return duplicatesIn(state(), activeIds(), query);
}

ordelle::OrderedMap<std::string, LightShortcuts> Shortcut::getActiveShortcuts() const {
    ordelle::OrderedMap<std::string, LightShortcuts> active;
    for (const std::string& id : activeIds()) {
        if (std::optional<LightShortcuts> shortcuts = getAllShortcuts(id)) {
            active.insertOrAssign(id, std::move(*shortcuts));
        }
    }
    return active;
}

std::optional<LightShortcuts> Shortcut::getAllShortcuts(const std::string& id) const {
    const LightShortcutRecord* record = state().find(id);
    if (record == nullptr) {
        return std::nullopt;
    }
    return shortcutsOf(record->shortcuts);
}

}  // namespace app
