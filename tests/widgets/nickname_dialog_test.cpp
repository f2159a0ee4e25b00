#include "app/widgets/nickname_dialog.h"

#include <optional>
#include <string>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/utils/translation.h"

namespace app {
namespace {

QString text(std::string_view key) {
    return QString::fromStdString(tr(key));
}

class NicknameDialogTest : public ::testing::Test {
protected:
    void SetUp() override { m_window.show(); }

    // The dialog belongs to the window, which takes it along at the end of the test.
    NicknameDialog* open(const std::string& nickname) {
        return NicknameDialog::ask(&m_window, nickname,
                                   [this](std::optional<std::string> a) { answers.push_back(a); });
    }

    std::vector<std::optional<std::string>> answers;

private:
    QWidget m_window;
};

TEST_F(NicknameDialogTest, OpensOnTheCurrentNicknameWithTheFieldFocused) {
    NicknameDialog* dialog = open("Cam 1");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("Cam 1"));
    EXPECT_EQ(dialog->windowTitle(), text("text_set_nickname") + QStringLiteral(": Cam 1"));
    EXPECT_EQ(dialog->field()->placeholderText(), text("text_nickname"));
    EXPECT_EQ(dialog->focusWidget(), dialog->field());
    EXPECT_EQ(dialog->counter()->text(), QStringLiteral("5/10"));
    EXPECT_FALSE(dialog->errorLine()->isVisible());
    EXPECT_EQ(dialog->noButton()->text(), text("btn_no"));
    EXPECT_EQ(dialog->confirmButton()->text(), text("btn_confirm"));
    EXPECT_TRUE(dialog->confirmButton()->font().bold());
    EXPECT_FALSE(dialog->noButton()->font().bold());
}

TEST_F(NicknameDialogTest, TheSameNicknameIsRefusedAndTheDialogStaysOpen) {
    NicknameDialog* dialog = open("Cam 1");
    dialog->confirmButton()->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(dialog->errorLine()->isVisible());
    EXPECT_EQ(dialog->errorLine()->text(), QStringLiteral("* ") + text("text_err_same_nickname"));
    EXPECT_EQ(dialog->errorLine()->textFormat(), Qt::PlainText);

    // A change and its undoing give the same nickname again.
    QTest::keyClick(dialog->field(), Qt::Key_X);
    QTest::keyClick(dialog->field(), Qt::Key_Backspace);
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(answers.empty());
}

TEST_F(NicknameDialogTest, TypingBeyondTenCharactersIsRefused) {
    NicknameDialog* dialog = open("");
    QTest::keyClicks(dialog->field(), QStringLiteral("abcdefghijklm"));
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("abcdefghij"));
    EXPECT_EQ(dialog->counter()->text(), QStringLiteral("10/10"));
    dialog->field()->insert(QStringLiteral("xyz"));  // a paste
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("abcdefghij"));
    QTest::keyClick(dialog->field(), Qt::Key_Backspace);
    EXPECT_EQ(dialog->counter()->text(), QStringLiteral("9/10"));
    dialog->field()->insert(QStringLiteral("한"));
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("abcdefghi한"));
}

TEST_F(NicknameDialogTest, ALongerNicknameIsShownWholeAndMayOnlyShrink) {
    // A light may have given itself a longer nickname than the operator may type.
    NicknameDialog* dialog = open("Camera left wide");
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("Camera left wide"));
    EXPECT_EQ(dialog->counter()->text(), QStringLiteral("16/10"));
    QTest::keyClick(dialog->field(), Qt::Key_X);
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("Camera left wide"));
    QTest::keyClick(dialog->field(), Qt::Key_Backspace);
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("Camera left wid"));
    dialog->confirmButton()->click();
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0], "Camera left wid");
}

TEST_F(NicknameDialogTest, AnswersTheTextAsTypedOrNothing) {
    struct Case {
        const char* name;
        void (*act)(NicknameDialog&);
        std::optional<std::string> answer;
    };
    const Case cases[] = {
        {"spaces kept",
         [](NicknameDialog& d) {
             d.field()->clear();
             QTest::keyClicks(d.field(), QStringLiteral(" Cam 2 "));
             d.confirmButton()->click();
         },
         " Cam 2 "},
        {"empty",
         [](NicknameDialog& d) {
             d.field()->clear();
             d.confirmButton()->click();
         },
         ""},
        {"return key",
         [](NicknameDialog& d) {
             QTest::keyClick(d.field(), Qt::Key_Backspace);
             QTest::keyClick(d.field(), Qt::Key_Return);
         },
         "Cam "},
        {"no", [](NicknameDialog& d) { d.noButton()->click(); }, std::nullopt},
        {"escape", [](NicknameDialog& d) { QTest::keyClick(d.field(), Qt::Key_Escape); },
         std::nullopt},
        {"closed", [](NicknameDialog& d) { d.close(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        answers.clear();
        QPointer<NicknameDialog> dialog = open("Cam 1");
        c.act(*dialog);
        ASSERT_EQ(answers.size(), 1U) << c.name;
        EXPECT_EQ(answers[0], c.answer) << c.name;
        EXPECT_FALSE(dialog->isVisible()) << c.name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull()) << c.name;
    }
}

TEST_F(NicknameDialogTest, ANicknameTheLightsCannotTakeIsRefusedWithTheCharacterNamed) {
    NicknameDialog* dialog = open("Cam 1");
    dialog->field()->clear();
    dialog->field()->insert(QStringLiteral("Jos\u00E9"));
    dialog->confirmButton()->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(dialog->errorLine()->text(),
              QStringLiteral("* ") +
                  QString::fromStdString(tr("text_err_nickname_unsendable_1", {"\u00E9"})));

    QTest::keyClick(dialog->field(), Qt::Key_Backspace);
    QTest::keyClick(dialog->field(), Qt::Key_E);
    dialog->confirmButton()->click();
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0], "Jose");
}

}  // namespace
}  // namespace app
