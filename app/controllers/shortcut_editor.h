#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/models/key_set.h"
#include "platform/state/container.h"

namespace app {

// What the shortcut dialogs ask of the program: the key sets as they stand, and saving new ones
// once they clash with no other light's. The dialogs only show and collect keys; the rules and
// the stores are reached through here.
class ShortcutEditor final {
public:
    explicit ShortcutEditor(state::Container& container);

    std::vector<KeySet> previewKeySets(const std::string& id) const;
    // The light's nickname, for the dialog to say whose keys it edits.
    std::string nicknameOf(const std::string& id) const;
    const KeySet& liveKeySet() const;

    // Saves the light's preview key sets; when another active light has one of them, saves
    // nothing and gives that light's nickname.
    std::optional<std::string> savePreviewKeySets(const std::string& id,
                                                  std::vector<KeySet> keySets);
    // The same for the live key set of every light.
    std::optional<std::string> saveLiveKeySet(const KeySet& keys);
    // Switches the server's alias on or off and shows the one now in use.
    void toggleAlias();

private:
    state::Container& m_container;
};

}  // namespace app
