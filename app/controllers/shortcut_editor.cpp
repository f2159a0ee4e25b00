#include "app/controllers/shortcut_editor.h"

#include <utility>

#include "app/models/light_shortcuts.h"
#include "app/providers/config_provider.h"
#include "app/providers/global_live_key_set_provider.h"
#include "app/providers/shortcut_provider.h"
#include "app/providers/tally_lights_provider.h"
#include "ordelle/logics/toast_manager.h"

namespace app {

ShortcutEditor::ShortcutEditor(state::Container& container) : m_container(container) {}

std::vector<KeySet> ShortcutEditor::previewKeySets(const std::string& id) const {
    const std::optional<LightShortcuts> shortcuts =
        m_container.notifier(shortcutProvider).getAllShortcuts(id);
    return shortcuts && shortcuts->previews ? *shortcuts->previews : std::vector<KeySet>();
}

const KeySet& ShortcutEditor::liveKeySet() const {
    return m_container.read(globalLiveKeySetProvider);
}

std::string ShortcutEditor::nicknameOf(const std::string& id) const {
    return m_container.notifier(tallyLightsProvider).getNickname(id);
}

std::optional<std::string> ShortcutEditor::savePreviewKeySets(const std::string& id,
                                                              std::vector<KeySet> keySets) {
    Shortcut& shortcuts = m_container.notifier(shortcutProvider);
    const DuplicateCheck clash =
        shortcuts.checkDuplicateWithOthers({.newPreviews = keySets, .ownerId = id});
    if (clash.previewDuplicatedId) {
        return m_container.notifier(tallyLightsProvider).getNickname(*clash.previewDuplicatedId);
    }
    shortcuts.setShortcuts({.id = id, .previewKeySets = std::move(keySets)});
    return std::nullopt;
}

std::optional<std::string> ShortcutEditor::saveLiveKeySet(const KeySet& keys) {
    Shortcut& shortcuts = m_container.notifier(shortcutProvider);
    const DuplicateCheck clash = shortcuts.checkDuplicateWithOthers({.newLiveKeys = keys});
    if (clash.liveDuplicatedId) {
        return m_container.notifier(tallyLightsProvider).getNickname(*clash.liveDuplicatedId);
    }
    shortcuts.setShortcuts({.liveKeySet = keys});
    return std::nullopt;
}

void ShortcutEditor::toggleAlias() {
    Config& config = m_container.notifier(configProvider);
    config.toggleAlias();
    m_container.notifier(ordelle::toastManagerProvider).infoToast(config.serverConfig().alias());
}

}  // namespace app
