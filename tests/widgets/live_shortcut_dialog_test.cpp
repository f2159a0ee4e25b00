#include "app/widgets/live_shortcut_dialog.h"

#include <QLabel>

#include <gtest/gtest.h>

#include "app/providers/config_provider.h"
#include "tests/widgets/shortcut_dialog_fixture.h"

namespace app::testing_window {
namespace {

class LiveShortcutDialogTest : public ShortcutDialogFixture {
protected:
    void SetUp() override {
        ShortcutDialogFixture::SetUp();
        connectNamed("A", "Cam A");
        giveLiveKeySet(keys({KeyCode::controlLeft, KeyCode::digit0}));
        givePreviews("A", {keys({KeyCode::f1})});
    }
};

TEST_F(LiveShortcutDialogTest, OpensEmptyWithItsFieldFocusedOnceShown) {
    LiveShortcutDialog dialog(editor());
    EXPECT_TRUE(dialog.field()->keys().empty());
    EXPECT_EQ(dialog.windowTitle(), trText("text_enter_live_shortcut"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    settle();
    EXPECT_TRUE(dialog.field()->hasFocus());
}

TEST_F(LiveShortcutDialogTest, ConfirmStoresTheKeysAsTheLiveKeySetAndCloses) {
    LiveShortcutDialog dialog(editor());
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    typeInto(dialog.field(), {controlRightKey, f2Key});
    click(dialog.confirmButton());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(liveKeySet(), keys({KeyCode::controlRight, KeyCode::f2}));
    EXPECT_EQ(shortcuts().getAllShortcuts("A").value().live, liveKeySet());
}

TEST_F(LiveShortcutDialogTest, ConfirmWithNoKeyAsksForOneAndStaysOpen) {
    LiveShortcutDialog dialog(editor());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    settle();
    click(dialog.confirmButton());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.field()->hasFocus());  // the keys asked for can come at once
    EXPECT_TRUE(dialog.emptyWarning()->isVisible());
    EXPECT_EQ(dialog.emptyWarning()->text(), trText("text_err_enter_shortcut"));
    EXPECT_EQ(liveKeySet(), keys({KeyCode::controlLeft, KeyCode::digit0}));

    tap(dialog.field(), f2Key);  // a key answers it
    EXPECT_FALSE(dialog.emptyWarning()->isVisible());
}

TEST_F(LiveShortcutDialogTest, KeysThatALightUsesForPreviewNameTheLightAfterAFullStop) {
    LiveShortcutDialog dialog(editor());
    dialog.show();
    tap(dialog.field(), f1Key);
    click(dialog.confirmButton());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.existsWarning()->isVisible());
    EXPECT_EQ(dialog.existsWarning()->text(), trText("text_err_shortcut_exists") + ". (Cam A).");
    EXPECT_EQ(liveKeySet(), keys({KeyCode::controlLeft, KeyCode::digit0}));

    // It stays until the field starts over, not on a further key.
    tap(dialog.field(), f2Key);
    EXPECT_TRUE(dialog.existsWarning()->isVisible());
    click(dialog.field());
    EXPECT_FALSE(dialog.existsWarning()->isVisible());
    EXPECT_TRUE(dialog.field()->keys().empty());
}

TEST_F(LiveShortcutDialogTest, TheAliasCommandSwitchesTheAliasAndLeavesTheLiveKeySet) {
    struct Case {
        const char* name;
        std::vector<XKey> keys;
        std::string alias;
    };
    // Order does not matter and further keys may be there; the field accumulates.
    const Case cases[] = {
        {"the eight keys",
         {aKey, lKey, iKey, sKey, digitKey(2), digitKey(4), digitKey(6), digitKey(8)},
         "dev"},
        {"in another order among other keys",
         {digitKey(8), controlLeftKey, sKey, digitKey(6), iKey, digitKey(4), lKey, digitKey(2),
          f1Key, aKey},
         "prod"},
    };
    const KeySet live = liveKeySet();
    for (const Case& c : cases) {
        LiveShortcutDialog dialog(editor());
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.show();
        for (XKey key : c.keys) {
            tap(dialog.field(), key);
        }
        click(dialog.confirmButton());

        EXPECT_EQ(finished.count(), 1) << c.name;
        EXPECT_EQ(container().read(configProvider).alias(), c.alias) << c.name;
        EXPECT_EQ(app().toasts()->shownText(), QString::fromStdString(c.alias)) << c.name;
        EXPECT_EQ(app().toasts()->shownType(), ordelle::ToastType::info) << c.name;
        EXPECT_EQ(liveKeySet(), live) << c.name;
        EXPECT_FALSE(dialog.existsWarning()->isVisible()) << c.name;
    }
}

TEST_F(LiveShortcutDialogTest, SevenOfTheEightKeysAreAnOrdinaryKeySet) {
    LiveShortcutDialog dialog(editor());
    dialog.show();
    typeInto(dialog.field(), {aKey, lKey, iKey, sKey, digitKey(2), digitKey(4), digitKey(6)});
    click(dialog.confirmButton());
    EXPECT_EQ(container().read(configProvider).alias(), "prod");
    EXPECT_EQ(liveKeySet().size(), 7U);
}

TEST_F(LiveShortcutDialogTest, CancelChangesNothing) {
    LiveShortcutDialog dialog(editor());
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    typeInto(dialog.field(), {f2Key});
    click(dialog.cancelButton());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(liveKeySet(), keys({KeyCode::controlLeft, KeyCode::digit0}));
}

}  // namespace
}  // namespace app::testing_window
