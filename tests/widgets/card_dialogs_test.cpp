#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/controllers/shortcut_editor.h"
#include "app/providers/global_color_provider.h"
#include "app/providers/shortcut_provider.h"
#include "app/routes/lights_panel.h"
#include "app/routes/working_view.h"
#include "app/utils/translation.h"
#include "app/widgets/ask_dialog.h"
#include "app/widgets/color_circle.h"
#include "app/widgets/color_picker_dialog.h"
#include "app/widgets/color_swatch.h"
#include "app/widgets/live_key_field.h"
#include "app/widgets/live_shortcut_dialog.h"
#include "app/widgets/modal_light_dialogs.h"
#include "app/widgets/nickname_area.h"
#include "app/widgets/nickname_dialog.h"
#include "app/widgets/shortcut_dialog.h"
#include "app/widgets/tally_light_container.h"
#include "tests/widgets/window_fixture.h"

namespace app::testing_window {
namespace {

using Sent = std::vector<std::pair<std::string, std::string>>;

class CardDialogsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        m_shortcutEditor = std::make_unique<ShortcutEditor>(container());
        m_program = std::make_unique<ModalLightDialogs>(*m_shortcutEditor);
        lightDialogs = m_program.get();
        server().setNetworkState(NetworkState::good);
        ASSERT_NE(window().workingView(), nullptr);
    }

    TallyLightContainer& card(const std::string& id) {
        TallyLightContainer* found = window().workingView()->lights()->cardOf(id);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    bool editing() { return container().notifier(shortcutProvider).isEditing(); }

    NicknameDialog* renameThroughTheMenu(const std::string& id) {
        card(id).menu()->actions()[0]->trigger();
        auto* dialog = dynamic_cast<NicknameDialog*>(m_program->openDialog());
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    AskDialog* forgetThroughTheMenu(const std::string& id) {
        card(id).menu()->actions()[3]->trigger();
        auto* dialog = dynamic_cast<AskDialog*>(m_program->openDialog());
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    bool stored(const std::string& id) { return boxes().getTallyLightMap().contains(id); }
    bool hasStoredShortcuts(const std::string& id) { return boxes().getShortcuts().contains(id); }
    ColorPickerDialog* clickColorCircle(const std::string& id, ColorDialogType type) {
        ColorCircle* circle = card(id).colorCircle(type);
        QTest::mouseClick(circle, Qt::LeftButton, {}, circle->rect().center());
        auto* dialog = dynamic_cast<ColorPickerDialog*>(m_program->openDialog());
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    static void click(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // The program's dialogs, answered here through their own widgets.
    std::unique_ptr<ShortcutEditor> m_shortcutEditor;
    std::unique_ptr<ModalLightDialogs> m_program;
};

TEST_F(CardDialogsTest, TheSameNicknameKeepsTheDialogOpenOneCharacterChangedRenamesTheLight) {
    connect("A");
    const std::string before = card("A").tallyLight().nickname();
    forgetWhatWasSent();
    NicknameDialog* dialog = renameThroughTheMenu("A");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->field()->text(), QString::fromStdString(before));
    EXPECT_TRUE(editing());

    dialog->confirmButton()->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->errorLine()->text(),
              QStringLiteral("* ") + QString::fromStdString(tr("text_err_same_nickname")));
    EXPECT_TRUE(editing());
    EXPECT_TRUE(lights().sent.empty());

    QTest::keyClick(dialog->field(), Qt::Key_Backspace);
    QTest::keyClicks(dialog->field(), QStringLiteral("9"));
    dialog->confirmButton()->click();
    EXPECT_FALSE(editing());
    EXPECT_EQ(card("A").tallyLight().nickname(), "9");
    EXPECT_EQ(card("A").nicknameArea()->nickname(), QStringLiteral("9"));
    EXPECT_EQ(lights().sent,
              (Sent{{"A", R"({"id":"A","type":"nickname","body":{"nickname":"9"}})"}}));
}

TEST_F(CardDialogsTest, ANicknameIsTypedUpToTenCharacters) {
    connect("A");
    NicknameDialog* dialog = renameThroughTheMenu("A");
    ASSERT_NE(dialog, nullptr);
    dialog->field()->clear();
    QTest::keyClicks(dialog->field(), QStringLiteral("Camera 1 left"));
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    EXPECT_EQ(card("A").tallyLight().nickname(), "Camera 1 l");
}

TEST_F(CardDialogsTest, ANicknameTheLightsCannotTakeIsRefusedAndChangesNothing) {
    connect("A");
    const std::string before = card("A").tallyLight().nickname();
    forgetWhatWasSent();
    QPointer<NicknameDialog> dialog = renameThroughTheMenu("A");
    ASSERT_NE(dialog, nullptr);
    dialog->field()->clear();
    dialog->field()->insert(QStringLiteral("Cam \U0001F3A5"));
    dialog->confirmButton()->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->errorLine()->text(),
              QStringLiteral("* ") +
                  QString::fromStdString(tr("text_err_nickname_unsendable_1", {"\U0001F3A5"})));
    EXPECT_EQ(card("A").tallyLight().nickname(), before);

    dialog->noButton()->click();
    settle();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_FALSE(editing());
    EXPECT_EQ(card("A").tallyLight().nickname(), before);
    EXPECT_TRUE(lights().sent.empty());
}

TEST_F(CardDialogsTest, OkSetsTheColourOnEveryCardAndSendsItToEveryLight) {
    connect("A");
    connect("B");
    forgetWhatWasSent();
    ColorPickerDialog* dialog = clickColorCircle("B", ColorDialogType::live);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->heading()->text(), QString::fromStdString(tr("text_set_live_color")));
    click(dialog->colorSwatches()[0]);   // red
    click(dialog->shadeSwatches()[7]);   // red 700
    EXPECT_TRUE(lights().sent.empty());  // only picked so far
    dialog->okButton()->click();

    constexpr ordelle::Color red700 = 0xFFD32F2F;
    EXPECT_EQ(container().read(globalColorProvider).liveColor, red700);
    EXPECT_EQ(container().read(globalColorProvider).previewColor, ordelle::defaultPreviewColor);
    for (const char* id : {"A", "B"}) {
        EXPECT_EQ(card(id).colorCircle(ColorDialogType::live)->color(), QColor::fromRgba(red700))
            << id;
        EXPECT_EQ(card(id).tallyLight().liveColor(), red700) << id;
    }
    const std::string body =
        R"(","type":"color","body":{"color":{"preview":4294961979,"live":4292030255}}})";
    EXPECT_EQ(lights().sent, (Sent{{"A", R"({"id":"A)" + body}, {"B", R"({"id":"B)" + body}}));
}

TEST_F(CardDialogsTest, CancelOrClosingThePickerChangesNothing) {
    connect("A");
    connect("B");
    forgetWhatWasSent();
    for (const bool cancel : {true, false}) {
        QPointer<ColorPickerDialog> dialog = clickColorCircle("A", ColorDialogType::preview);
        ASSERT_NE(dialog, nullptr);
        click(dialog->colorSwatches()[5]);  // blue
        if (cancel) {
            dialog->cancelButton()->click();
        } else {
            dialog->close();
        }
        settle();
        EXPECT_TRUE(dialog.isNull());
        EXPECT_EQ(container().read(globalColorProvider).previewColor, ordelle::defaultPreviewColor);
        for (const char* id : {"A", "B"}) {
            EXPECT_EQ(card(id).colorCircle(ColorDialogType::preview)->color(),
                      QColor::fromRgba(ordelle::defaultPreviewColor));
        }
        EXPECT_TRUE(lights().sent.empty());
    }
}

TEST_F(CardDialogsTest, ADialogOutlivesTheCardOfALightThatGoesAndStillAnswers) {
    connect("A");
    QPointer<NicknameDialog> nickname = renameThroughTheMenu("A");
    ASSERT_NE(nickname, nullptr);
    EXPECT_EQ(nickname->parentWidget(), window().window());
    controller().setDisconnected("A");
    settle();
    EXPECT_EQ(window().workingView()->lights()->cardOf("A"), nullptr);
    ASSERT_FALSE(nickname.isNull());
    EXPECT_TRUE(editing());

    forgetWhatWasSent();
    nickname->field()->insert(QStringLiteral("x"));
    nickname->confirmButton()->click();
    EXPECT_FALSE(editing());
    EXPECT_EQ(app().toasts()->shownText(),
              QString::fromStdString(registry().getNickname("A") + ": " +
                                     tr("text_err_unreachable_device")));
    EXPECT_NE(registry().getTallyLight("A")->nickname(), nickname->field()->text().toStdString());
    EXPECT_TRUE(lights().sent.empty());
}

TEST_F(CardDialogsTest, TheShortcutDialogsSilenceTheShortcutsWhileTheyAreOpen) {
    connect("A");
    card("A").menu()->actions()[1]->trigger();
    QPointer<ShortcutDialog> preview = dynamic_cast<ShortcutDialog*>(m_program->openDialog());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(editing());
    preview->cancelButton()->click();
    EXPECT_FALSE(editing());
    settle();
    EXPECT_TRUE(preview.isNull());

    click(window().workingView()->lights()->liveKeyField());
    QPointer<LiveShortcutDialog> live = dynamic_cast<LiveShortcutDialog*>(m_program->openDialog());
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(editing());
    live->close();
    EXPECT_FALSE(editing());
    settle();
    EXPECT_TRUE(live.isNull());
    EXPECT_EQ(m_program->openDialog(), nullptr);
}

// The menu forgets an idle light once the operator confirms: its card goes, and its record and its
// shortcuts leave the registry and the boxes. No, or closing the question, keeps it.
TEST_F(CardDialogsTest, AConfirmedForgettingRemovesTheLightAndItsShortcuts) {
    connect("A");
    connect("B");
    container()
        .notifier(shortcutProvider)
        .setShortcuts({.id = "A", .previewKeySets = std::vector<KeySet>{KeySet{97}}});
    ASSERT_TRUE(stored("A"));
    ASSERT_TRUE(hasStoredShortcuts("A"));

    for (const bool answerNo : {true, false}) {
        QPointer<AskDialog> ask = forgetThroughTheMenu("A");
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(ask->windowTitle(), QString::fromStdString(tr("text_forget_light")));
        if (answerNo) {
            ask->noButton()->click();
        } else {
            ask->close();
        }
        settle();
        EXPECT_TRUE(ask.isNull());
        EXPECT_TRUE(registry().getTallyLight("A").has_value());
        EXPECT_TRUE(hasStoredShortcuts("A"));
    }

    forgetThroughTheMenu("A")->confirmButton()->click();
    settle();
    EXPECT_EQ(window().workingView()->lights()->cardOf("A"), nullptr);
    EXPECT_FALSE(registry().getTallyLight("A").has_value());
    EXPECT_FALSE(stored("A"));
    EXPECT_FALSE(hasStoredShortcuts("A"));
    EXPECT_FALSE(container().notifier(shortcutProvider).getAllShortcuts("A").has_value());
    EXPECT_TRUE(stored("B"));

    closeApp();
    restart();
    EXPECT_FALSE(registry().getTallyLight("A").has_value());
    EXPECT_TRUE(registry().getTallyLight("B").has_value());
}

// A light on air or on preview is not forgotten: the menu offers no forgetting, and a light
// that went live while the question was open stays.
TEST_F(CardDialogsTest, ALightOnAirIsNotForgotten) {
    connect("A");
    QPointer<AskDialog> ask = forgetThroughTheMenu("A");
    ASSERT_NE(ask, nullptr);
    controller().setLive("A", true);
    ask->confirmButton()->click();
    settle();
    EXPECT_TRUE(stored("A"));
    EXPECT_EQ(stateOf("A"), ordelle::DeviceState::live);

    QMenu* menu = card("A").menu();
    menu->popup(QPoint());
    EXPECT_FALSE(menu->actions()[3]->isEnabled());
    menu->hide();
    card("A").selectForget();
    EXPECT_EQ(m_program->openDialog(), nullptr);
    EXPECT_TRUE(registry().getTallyLight("A").has_value());
}

}  // namespace
}  // namespace app::testing_window
