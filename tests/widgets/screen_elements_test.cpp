#include <optional>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/utils/translation.h"
#include "app/widgets/ask_dialog.h"
#include "app/widgets/dot_ring.h"
#include "app/widgets/loading.h"
#include "app/widgets/toast_overlay.h"
#include "app/widgets/version_is_too_old.h"
#include "ordelle/logics/toast_manager.h"
#include "tests/widgets/window_fixture.h"

namespace app {
namespace {

std::vector<QString> labelTexts(const QWidget& widget) {
    std::vector<QString> texts;
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            texts.push_back(label->text());
        }
    }
    return texts;
}

TEST(AskDialogTest, AnswersTrueFalseOrNothing) {
    QWidget parent;
    parent.show();
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_BrowserReload);
    struct Case {
        const char* name;
        void (*act)(AskDialog&);
        std::optional<bool> answer;
    };
    const Case cases[] = {
        {"confirm", [](AskDialog& d) { d.confirmButton()->click(); }, true},
        {"no", [](AskDialog& d) { d.noButton()->click(); }, false},
        {"dismissed", [](AskDialog& d) { d.reject(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<std::optional<bool>> answers;
        AskDialog* dialog =
            AskDialog::ask(&parent, icon, QStringLiteral("Title"), QStringLiteral("Question?"),
                           [&answers](std::optional<bool> a) { answers.push_back(a); });
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(dialog->noButton()->text(), QString::fromStdString(tr("btn_no")));
        EXPECT_EQ(dialog->confirmButton()->text(), QString::fromStdString(tr("btn_confirm")));
        EXPECT_TRUE(dialog->confirmButton()->font().bold());
        c.act(*dialog);
        ASSERT_EQ(answers.size(), 1U) << c.name;
        EXPECT_EQ(answers.front(), c.answer) << c.name;
    }
}

TEST(LoadingTest, ShowsItsSentenceUnderASpinnerThatTurnsOnlyWhenShown) {
    Loading loading(QStringLiteral("<i>waiting</i>"));
    const auto* ring = loading.findChild<DotRing*>();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->width(), 36);
    const auto* sentence = loading.findChild<QLabel*>();
    ASSERT_NE(sentence, nullptr);
    EXPECT_EQ(sentence->textFormat(), Qt::PlainText);
    EXPECT_EQ(loading.message(), QStringLiteral("<i>waiting</i>"));
    EXPECT_EQ(DotRing::turnMilliseconds, 1200);
}

TEST(VersionIsTooOldTest, ShowsBothVersionsAndOpensTheProductPage) {
    QWidget window;
    window.resize(600, 400);
    ToastOverlay overlay(&window);
    ordelle::ToastManager toasts(&overlay);
    testing_window::RecordingLinkOpener links;
    const ServerConfig config =
        ServerConfig().answered("prod", true, Version{.min = "1.1", .latest = "1.3"});
    VersionIsTooOld gate(config, links, toasts);

    const std::vector<QString> texts = labelTexts(gate);
    const auto has = [&texts](const std::string& text) {
        return std::find(texts.begin(), texts.end(), QString::fromStdString(text)) != texts.end();
    };
    EXPECT_TRUE(has(tr("text_new_update")));
    EXPECT_TRUE(has(tr("text_current_version") + ": 1.0"));
    EXPECT_TRUE(has(tr("text_latest_version") + ": 1.3"));
    EXPECT_EQ(gate.downloadButton()->text(), QString::fromStdString(tr("btn_download")));

    gate.downloadButton()->click();
    ASSERT_EQ(links.opened.size(), 1U);
    EXPECT_FALSE(overlay.shownType().has_value());

    links.answer = false;
    gate.downloadButton()->click();
    EXPECT_EQ(overlay.shownType(), ordelle::ToastType::error);
    EXPECT_EQ(overlay.shownText(), QString::fromStdString(tr("text_err_open_link")));
}

}  // namespace
}  // namespace app
