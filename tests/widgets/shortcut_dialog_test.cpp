#include "app/widgets/shortcut_dialog.h"

#include <QIcon>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/widgets/ask_dialog.h"
#include "app/widgets/live_shortcut_dialog.h"
#include "app/widgets/nickname_dialog.h"
#include "tests/widgets/shortcut_dialog_fixture.h"

namespace app::testing_window {
namespace {

class ShortcutDialogTest : public ShortcutDialogFixture {
protected:
    void SetUp() override {
        ShortcutDialogFixture::SetUp();
        connectNamed("A", "Cam A");
        connectNamed("B", "Cam B");
    }

    std::optional<std::vector<KeySet>> previewsOf(const std::string& id) {
        return shortcuts().getAllShortcuts(id).value().previews;
    }
};

TEST_F(ShortcutDialogTest, OpensWithOneRowPerPreviewShortcutOrOneEmptyRow) {
    givePreviews("A", {keys({KeyCode::f1}), keys({KeyCode::controlLeft, KeyCode::digit1})});
    ShortcutDialog a(editor(), "A");
    ASSERT_EQ(a.fields().size(), 2U);
    EXPECT_EQ(a.fields()[0]->keys(), keys({KeyCode::f1}));
    EXPECT_EQ(a.fields()[1]->keys(), keys({KeyCode::digit1, KeyCode::controlLeft}));

    ShortcutDialog b(editor(), "B");
    b.show();
    settle();
    ASSERT_EQ(b.fields().size(), 1U);
    EXPECT_TRUE(b.fields()[0]->keys().empty());
    EXPECT_FALSE(b.fields()[0]->hasFocus());
    // It says whose keys it edits.
    EXPECT_EQ(b.windowTitle(), trText("text_set_preview_shortcut") + QStringLiteral(": ") +
                                   QString::fromStdString(editor().nicknameOf("B")));
    EXPECT_FALSE(editor().nicknameOf("B").empty());
}

TEST_F(ShortcutDialogTest, ConfirmStoresTheRowsThatAreNotEmptyAndCloses) {
    ShortcutDialog dialog(editor(), "A");
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    click(dialog.addButton());
    click(dialog.addButton());
    ASSERT_EQ(dialog.fields().size(), 3U);
    typeInto(dialog.fields()[0], {controlLeftKey, digitKey(1)});
    typeInto(dialog.fields()[2], {f2Key});
    click(dialog.confirmButton());

    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(previewsOf("A"), (std::vector<KeySet>{keys({KeyCode::controlLeft, KeyCode::digit1}),
                                                    keys({KeyCode::f2})}));
}

// Rows left empty and rows deleted both count as no shortcut at all.
TEST_F(ShortcutDialogTest, NoRowLeftRemovesThePreviewsAndKeepsTheLiveEntry) {
    const KeySet live = keys({KeyCode::controlLeft, KeyCode::digit0});
    for (const bool deleteRows : {false, true}) {
        giveLiveKeySet(live);
        givePreviews("A", {keys({KeyCode::f1}), keys({KeyCode::f2})});
        ShortcutDialog dialog(editor(), "A");
        dialog.show();
        for (KeyCaptureField* field : dialog.fields()) {
            if (deleteRows) {
                click(dialog.deleteButton(0));
            } else {
                click(field);
            }
        }
        EXPECT_EQ(dialog.fields().size(), deleteRows ? 0U : 2U);
        click(dialog.confirmButton());

        EXPECT_FALSE(dialog.isVisible()) << deleteRows;
        const LightShortcuts stored = shortcuts().getAllShortcuts("A").value();
        EXPECT_EQ(stored.previews, std::nullopt) << deleteRows;
        EXPECT_EQ(stored.live, live) << deleteRows;
    }
}

TEST_F(ShortcutDialogTest, RefusesEqualRowsAndARowEqualToTheLiveKeySet) {
    struct Case {
        const char* name;
        std::vector<std::vector<XKey>> rows;
        bool duplicated;
        bool duplicatedWithLive;
    };
    // The live key set is left Ctrl+0.
    const Case cases[] = {
        {"F1 twice", {{f1Key}, {f1Key}}, true, false},
        {"the same keys in another order",
         {{controlLeftKey, digitKey(1)}, {digitKey(1), controlLeftKey}},
         true,
         false},
        {"a later row equal to an earlier one", {{f1Key}, {f2Key}, {f2Key}}, true, false},
        {"a row equal to the live key set", {{f1Key}, {controlLeftKey, digitKey(0)}}, false, true},
        {"the first row equal to the live key set", {{digitKey(0), controlLeftKey}}, false, true},
    };
    giveLiveKeySet(keys({KeyCode::controlLeft, KeyCode::digit0}));
    givePreviews("A", {keys({KeyCode::f9})});
    for (const Case& c : cases) {
        ShortcutDialog dialog(editor(), "A");
        dialog.show();
        click(dialog.deleteButton(0));
        for (const std::vector<XKey>& row : c.rows) {
            click(dialog.addButton());
            for (XKey key : row) {
                tap(dialog.fields().back(), key);
            }
        }
        click(dialog.confirmButton());

        EXPECT_TRUE(dialog.isVisible()) << c.name;
        EXPECT_EQ(dialog.duplicatedWarning()->isVisible(), c.duplicated) << c.name;
        EXPECT_EQ(dialog.duplicatedWithLiveWarning()->isVisible(), c.duplicatedWithLive) << c.name;
        EXPECT_FALSE(dialog.existsWarning()->isVisible()) << c.name;
        EXPECT_EQ(previewsOf("A"), std::vector<KeySet>{keys({KeyCode::f9})}) << c.name;
    }
}

TEST_F(ShortcutDialogTest, ARowThatAnotherActiveLightUsesNamesThatLight) {
    givePreviews("B", {keys({KeyCode::f1})});
    ShortcutDialog dialog(editor(), "A");
    dialog.show();
    typeInto(dialog.fields()[0], {f1Key});
    click(dialog.confirmButton());

    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.existsWarning()->isVisible());
    EXPECT_EQ(dialog.existsWarning()->text(), trText("text_err_shortcut_exists") + " (Cam B).");
    EXPECT_EQ(dialog.existsWarning()->textFormat(), Qt::PlainText);
    EXPECT_EQ(shortcuts().getAllShortcuts("A").value().previews, std::nullopt);

    // A light that is not active does not count.
    controller().setDisconnected("B");
    ShortcutDialog again(editor(), "A");
    again.show();
    typeInto(again.fields()[0], {f1Key});
    click(again.confirmButton());
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(previewsOf("A"), std::vector<KeySet>{keys({KeyCode::f1})});
}

TEST_F(ShortcutDialogTest, AKeyOrAClickInARowClearsTheWarningsButAddingAndDeletingDoNot) {
    struct Case {
        const char* name;
        std::function<void(ShortcutDialog&)> act;
        bool cleared;
    };
    const Case cases[] = {
        {"a key", [](ShortcutDialog& d) { tap(d.fields()[1], f2Key); }, true},
        {"a click", [](ShortcutDialog& d) { click(d.fields()[0]); }, true},
        {"the add button", [](ShortcutDialog& d) { click(d.addButton()); }, false},
        {"a delete icon", [](ShortcutDialog& d) { click(d.deleteButton(1)); }, false},
    };
    for (const Case& c : cases) {
        ShortcutDialog dialog(editor(), "A");
        dialog.show();
        click(dialog.addButton());
        typeInto(dialog.fields()[0], {f1Key});
        typeInto(dialog.fields()[1], {f1Key});
        click(dialog.confirmButton());
        ASSERT_TRUE(dialog.duplicatedWarning()->isVisible()) << c.name;

        c.act(dialog);
        EXPECT_EQ(dialog.duplicatedWarning()->isVisible(), !c.cleared) << c.name;
    }
}

// The rows stay where they are when a warning goes, and the dialog gets shorter, not taller,
// when a row is deleted.
TEST_F(ShortcutDialogTest, TheRowsStayPutWhenAWarningGoesAndADeletedRowShrinksTheDialog) {
    ShortcutDialog dialog(editor(), "A");
    dialog.show();
    click(dialog.addButton());
    click(dialog.addButton());
    settle();
    const int threeRows = dialog.height();
    typeInto(dialog.fields()[0], {f1Key});
    typeInto(dialog.fields()[1], {f1Key});
    click(dialog.confirmButton());
    settle();
    ASSERT_TRUE(dialog.duplicatedWarning()->isVisible());
    const int fieldY = dialog.fields()[1]->mapTo(&dialog, QPoint()).y();
    click(dialog.fields()[0]);  // clears the warning
    settle();
    ASSERT_FALSE(dialog.duplicatedWarning()->isVisible());
    EXPECT_EQ(dialog.fields()[1]->mapTo(&dialog, QPoint()).y(), fieldY);

    click(dialog.deleteButton(2));
    settle();
    EXPECT_LT(dialog.height(), threeRows);
}

// Every dialog the operator meets has the same white surface.
TEST_F(ShortcutDialogTest, EveryDialogHasTheSameSurface) {
    ShortcutDialog preview(editor(), "A");
    LiveShortcutDialog live(editor());
    NicknameDialog nickname("Cam 1", nullptr);
    AskDialog ask(QIcon(), QStringLiteral("title"), QStringLiteral("message"), nullptr);
    for (const QDialog* dialog :
         std::initializer_list<const QDialog*>{&preview, &live, &nickname, &ask}) {
        EXPECT_EQ(dialog->palette().color(QPalette::Window), QColor(Qt::white))
            << dialog->metaObject()->className();
        EXPECT_TRUE(dialog->autoFillBackground()) << dialog->metaObject()->className();
    }
}

TEST_F(ShortcutDialogTest, CancelChangesNothing) {
    givePreviews("A", {keys({KeyCode::f1})});
    ShortcutDialog dialog(editor(), "A");
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    typeInto(dialog.fields()[0], {f2Key});
    click(dialog.cancelButton());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(previewsOf("A"), std::vector<KeySet>{keys({KeyCode::f1})});
}

}  // namespace
}  // namespace app::testing_window
