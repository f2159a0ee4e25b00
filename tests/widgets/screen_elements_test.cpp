#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/utils/translation.h"
#include "app/widgets/ask_dialog.h"
#include "app/widgets/dot_ring.h"
#include "app/widgets/key_caps.h"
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

    // The reason of a long wait, under the sentence, while there is one.
    loading.show();
    EXPECT_TRUE(loading.detail().isEmpty());
    loading.setDetail(QStringLiteral("port 5123 taken"));
    EXPECT_EQ(loading.detail(), QStringLiteral("port 5123 taken"));
    const QList<QLabel*> lines = loading.findChildren<QLabel*>();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1]->isVisible());
    EXPECT_EQ(lines[1]->textFormat(), Qt::PlainText);
    loading.setDetail(QString());
    EXPECT_FALSE(lines[1]->isVisible());
}

// A key named by a symbol is drawn larger than a word: the glyphs of ⌃ or ⇧ are a few pixels
// high in the text's own size.
TEST(KeyCapsTest, ASymbolIsDrawnLargerThanInTheTextsSize) {
    const QFont font = QApplication::font();
    const auto inkHeight = [](const std::function<void(QPainter&)>& draw) {
        QImage image(120, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        draw(painter);
        painter.end();
        int top = image.height();
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 64) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return bottom - top + 1;
    };
    const int inCap = inkHeight([&font](QPainter& painter) {
        KeyCaps(font, {"\u21E7"}).paint(painter, QRect(0, 0, 120, 40));
    });
    const int plain = inkHeight([&font](QPainter& painter) {
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, 120, 40), Qt::AlignCenter, QStringLiteral("\u21E7"));
    });
    EXPECT_GE(inCap, plain * 1.3) << inCap << " against " << plain;
    EXPECT_GT(KeyCaps(font, {"\u21E7"}).width(), KeyCaps(font, {"A"}).width());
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
