#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/controllers/shortcut_editor.h"
#include "app/controllers/tally_light_controller.h"
#include "app/providers/global_live_key_set_provider.h"
#include "app/providers/shortcut_provider.h"
#include "app/utils/key_code.h"
#include "app/widgets/key_capture_field.h"
#include "app/widgets/tr_text.h"
#include "tests/widgets/window_fixture.h"
#include "tests/widgets/x_keys.h"

namespace app::testing_window {

// The window over the whole core in its working view, where the shortcut state follows the
// active lights, and the keys that the dialogs are tested with.
class ShortcutDialogFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        server().setNetworkState(NetworkState::good);
        ASSERT_NE(window().workingView(), nullptr);
    }

    Shortcut& shortcuts() { return container().notifier(shortcutProvider); }
    // What the dialogs reach the program through, as the program gives it.
    ShortcutEditor& editor() {
        if (!m_editor) {
            m_editor = std::make_unique<ShortcutEditor>(container());
        }
        return *m_editor;
    }
    const KeySet& liveKeySet() { return container().read(globalLiveKeySetProvider); }

    // An active light with a nickname of its own.
    void connectNamed(const std::string& id, const std::string& nickname) {
        connect(id);
        controller().setNickname(id, nickname);
    }
    void givePreviews(const std::string& id, std::vector<KeySet> previews) {
        shortcuts().setShortcuts({.id = id, .previewKeySets = std::move(previews)});
    }
    void giveLiveKeySet(const KeySet& keys) { shortcuts().setShortcuts({.liveKeySet = keys}); }

    static void typeInto(KeyCaptureField* field, std::initializer_list<XKey> keys) {
        for (XKey key : keys) {
            tap(field, key);
        }
    }
    static void click(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    static KeySet keys(std::initializer_list<KeyCode> codes) {
        KeySet set;
        for (KeyCode code : codes) {
            set.insert(logicalKey(code));
        }
        return set;
    }

private:
    std::unique_ptr<ShortcutEditor> m_editor;
};

}  // namespace app::testing_window
