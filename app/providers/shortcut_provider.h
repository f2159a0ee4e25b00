#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/models/key_set.h"
#include "app/models/light_shortcut_record.h"
#include "app/models/light_shortcuts.h"
#include "app/models/shortcut_maps.h"
#include "platform/state/container.h"

namespace app {

// The named arguments of Shortcut::setShortcuts; each may be left out.
struct ShortcutChange {
    // With previewKeySets: the light whose preview key sets are replaced.
    std::optional<std::string> id = std::nullopt;
    // The new live key set.
    std::optional<KeySet> liveKeySet = std::nullopt;
    // The light's new preview key sets (none: the light keeps none).
    std::optional<std::vector<KeySet>> previewKeySets = std::nullopt;
};

// The named arguments of Shortcut::checkDuplicateWithOthers; each may be left out.
struct DuplicateQuery {
    std::optional<KeySet> newLiveKeys = std::nullopt;
    std::optional<std::vector<KeySet>> newPreviews = std::nullopt;
    // The light the new key sets are for; its own key sets never clash.
    std::optional<std::string> ownerId = std::nullopt;
};

// The shortcut state: one record per active light, with the light's key sets
// and the actions they run. Each time the number of active lights changes it
// gives a light that became active its stored shortcuts back (dropping those
// another active light already uses) and lets the others go. It writes the
// per-light shortcuts to the box; a light that is not active keeps its stored
// shortcuts untouched. While a dialog takes typed input it is "editing", and
// the keyboard dispatcher fires nothing.
class Shortcut final : public state::Notifier<ShortcutState> {
public:
    explicit Shortcut(state::Ref& ref);

    // Replaces the previews of light id (given with previewKeySets) and the live key
    // set (given as liveKeySet), gives every active light the live key set, and saves.
    void setShortcuts(const ShortcutChange& change);
    DuplicateCheck checkDuplicateWithOthers(const DuplicateQuery& query) const;
    // The shortcuts of every active light that has a record, in the
    // registry's order of active lights.
    ordelle::OrderedMap<std::string, LightShortcuts> getActiveShortcuts() const;
    // None when the light has no record.
    std::optional<LightShortcuts> getAllShortcuts(const std::string& id) const;

    // Drops every shortcut of the light, the stored ones included: the light was forgotten.
    void forgetLight(const std::string& id);

    void startShortcutEditing() { m_isEditing = true; }
    void endShortcutEditing() { m_isEditing = false; }
    bool isEditing() const noexcept { return m_isEditing; }

private:
    void runActiveLightPass();
    void reloadSavedShortcuts();
    LightShortcutRecord newRecord(const std::string& id) const;
    std::vector<std::string> activeIds() const;
    const KeySet& liveKeySet() const;
    void save();

    state::Ref& m_ref;
    state::Subscription m_activeLightCount;
    // The per-light shortcuts as last read from the box, active lights or not.
    ShortcutsByLight m_savedShortcuts;
    bool m_isEditing = false;
};

extern const state::Provider<Shortcut> shortcutProvider;

}  // namespace app
