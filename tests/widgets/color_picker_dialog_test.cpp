#include "app/widgets/color_picker_dialog.h"

#include <optional>
#include <vector>

#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/utils/material_palette.h"
#include "app/utils/translation.h"
#include "app/widgets/color_swatch.h"

namespace app {
namespace {

using ordelle::Color;

constexpr std::size_t red = 0;
constexpr std::size_t yellow = 12;
constexpr std::size_t blueAccent = 24;

QString text(std::string_view key) {
    return QString::fromStdString(tr(key));
}

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

std::vector<Color> colorsOf(const std::vector<ColorSwatch*>& swatches) {
    std::vector<Color> colors;
    for (const ColorSwatch* swatch : swatches) {
        colors.push_back(swatch->color());
    }
    return colors;
}

std::vector<std::size_t> selected(const std::vector<ColorSwatch*>& swatches) {
    std::vector<std::size_t> indexes;
    for (std::size_t index = 0; index < swatches.size(); ++index) {
        if (swatches[index]->isSelected()) {
            indexes.push_back(index);
        }
    }
    return indexes;
}

std::vector<Color> shadesOf(std::size_t color) {
    const std::span<const Color> shades = materialPalette()[color].shades;
    return {shades.begin(), shades.end()};
}

class ColorPickerDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.resize(800, 700);
        m_window.show();
    }

    ColorPickerDialog* open(ColorDialogType type, Color initial) {
        // The other kind keeps its default colour.
        const Color other = type == ColorDialogType::preview ? ordelle::defaultLiveColor
                                                             : ordelle::defaultPreviewColor;
        return ColorPickerDialog::pick(&m_window, type, initial, other,
                                       [this](std::optional<Color> c) { answers.push_back(c); });
    }

    std::vector<std::optional<Color>> answers;

private:
    QWidget m_window;
};

TEST_F(ColorPickerDialogTest, ShowsThePaletteWithTheInitialColourChecked) {
    ColorPickerDialog* dialog = open(ColorDialogType::preview, ordelle::defaultPreviewColor);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->heading()->text(), text("text_set_preview_color"));
    EXPECT_EQ(dialog->subheading()->text(), text("text_others"));
    ASSERT_EQ(dialog->colorSwatches().size(), materialPalette().size());
    EXPECT_EQ(dialog->colorSwatches()[red]->color(), 0xFFF44336U);
    EXPECT_EQ(dialog->colorSwatches()[blueAccent]->color(), 0xFF448AFFU);
    EXPECT_EQ(selected(dialog->colorSwatches()), std::vector<std::size_t>{yellow});
    EXPECT_EQ(colorsOf(dialog->shadeSwatches()), shadesOf(yellow));
    EXPECT_EQ(selected(dialog->shadeSwatches()), std::vector<std::size_t>{5});
    EXPECT_EQ(dialog->cancelButton()->text(), text("btn_cancel"));
    EXPECT_EQ(dialog->okButton()->text(), text("btn_ok"));
    EXPECT_LT(dialog->cancelButton()->x(), dialog->okButton()->x());

    ColorPickerDialog* live = open(ColorDialogType::live, 0xFF123456);
    EXPECT_EQ(live->heading()->text(), text("text_set_live_color"));
    EXPECT_TRUE(selected(live->colorSwatches()).empty());
    EXPECT_TRUE(live->shadeSwatches().empty());
}

TEST_F(ColorPickerDialogTest, SwatchesAreFortyPixelsFivePixelsApart) {
    ColorPickerDialog* dialog = open(ColorDialogType::live, ordelle::defaultLiveColor);
    const std::vector<ColorSwatch*>& swatches = dialog->colorSwatches();
    EXPECT_EQ(swatches[0]->size(), QSize(40, 40));
    EXPECT_EQ(swatches[1]->x() - swatches[0]->x(), 45);
    const std::size_t nextRow = ColorPickerDialog::swatchesPerRow;
    EXPECT_EQ(swatches[nextRow]->y() - swatches[0]->y(), 45);
    const std::vector<ColorSwatch*>& shades = dialog->shadeSwatches();
    EXPECT_EQ(shades[1]->mapTo(dialog, QPoint()).x() - shades[0]->mapTo(dialog, QPoint()).x(), 45);
    EXPECT_GT(shades[0]->mapTo(dialog, QPoint()).y(), swatches.back()->mapTo(dialog, QPoint()).y());
    // The accents start a row of their own.
    const ColorSwatch* firstAccent = swatches[primaryColorCount];
    EXPECT_EQ(firstAccent->x(), swatches[0]->x());
    EXPECT_EQ(firstAccent->y() - swatches[primaryColorCount - 1]->y(), 45);

    // The check mark is drawn in the middle of the selected swatch, in a colour that reads on it.
    const QImage green = dialog->colorSwatches()[9]->grab().toImage();
    EXPECT_EQ(green.pixelColor(30, 8), QColor(0xFF4CAF50));
    EXPECT_EQ(dialog->colorSwatches()[0]->grab().toImage().pixelColor(17, 26), QColor(0xFFF44336));
    EXPECT_EQ(green.pixelColor(17, 26), QColor(Qt::white));
}

// The live colour cannot be the preview colour too: OK is off and a line says why while the
// preview colour is chosen, and the dialog keeps its size as the line comes and goes.
TEST_F(ColorPickerDialogTest, TheOtherKindsColourIsRefusedWithALineThatSaysWhy) {
    QPointer<ColorPickerDialog> dialog = open(ColorDialogType::live, ordelle::defaultLiveColor);
    const QSize size = dialog->size();
    EXPECT_FALSE(dialog->sameColorLine()->isVisible());
    EXPECT_TRUE(dialog->okButton()->isEnabled());

    click(dialog->colorSwatches()[yellow]);  // the preview colour
    EXPECT_TRUE(dialog->sameColorLine()->isVisible());
    EXPECT_EQ(dialog->sameColorLine()->text(), text("text_err_same_color"));
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    EXPECT_EQ(dialog->size(), size);

    click(dialog->shadeSwatches()[2]);  // a shade of it is another colour
    EXPECT_FALSE(dialog->sameColorLine()->isVisible());
    EXPECT_TRUE(dialog->okButton()->isEnabled());
    EXPECT_EQ(dialog->size(), size);
    dialog->okButton()->click();
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_NE(answers[0], ordelle::defaultPreviewColor);

    // A dialog opened on the other kind's colour offers no OK until another is picked.
    QPointer<ColorPickerDialog> same = open(ColorDialogType::preview, ordelle::defaultLiveColor);
    EXPECT_FALSE(same->okButton()->isEnabled());
    EXPECT_TRUE(same->sameColorLine()->isVisible());
    same->reject();
}

TEST_F(ColorPickerDialogTest, OkGivesTheLastColourPickedCancelGivesNothing) {
    struct Case {
        const char* name;
        Color initial;
        void (*act)(ColorPickerDialog&);
        std::optional<Color> answer;
    };
    const Case cases[] = {
        {"nothing picked", 0xFF123456, [](ColorPickerDialog& d) { d.okButton()->click(); },
         0xFF123456},
        {"a colour", ordelle::defaultLiveColor,
         [](ColorPickerDialog& d) {
             click(d.colorSwatches()[red]);
             d.okButton()->click();
         },
         0xFFF44336},
        {"a colour, then a shade of it", ordelle::defaultLiveColor,
         [](ColorPickerDialog& d) {
             click(d.colorSwatches()[blueAccent]);
             click(d.shadeSwatches()[3]);
             d.okButton()->click();
         },
         0xFF2962FF},
        {"a shade, then another colour", ordelle::defaultLiveColor,
         [](ColorPickerDialog& d) {
             click(d.shadeSwatches()[0]);
             click(d.colorSwatches()[red]);
             d.okButton()->click();
         },
         0xFFF44336},
        {"cancel", ordelle::defaultLiveColor,
         [](ColorPickerDialog& d) {
             click(d.colorSwatches()[red]);
             d.cancelButton()->click();
         },
         std::nullopt},
        {"escape", ordelle::defaultLiveColor,
         [](ColorPickerDialog& d) {
             click(d.colorSwatches()[red]);
             QTest::keyClick(&d, Qt::Key_Escape);
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        answers.clear();
        QPointer<ColorPickerDialog> dialog = open(ColorDialogType::live, c.initial);
        c.act(*dialog);
        ASSERT_EQ(answers.size(), 1U) << c.name;
        EXPECT_EQ(answers[0], c.answer) << c.name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull()) << c.name;
    }
}

TEST_F(ColorPickerDialogTest, TheCheckFollowsWhatIsPicked) {
    ColorPickerDialog* dialog = open(ColorDialogType::preview, ordelle::defaultPreviewColor);
    click(dialog->colorSwatches()[blueAccent]);
    EXPECT_EQ(selected(dialog->colorSwatches()), std::vector<std::size_t>{blueAccent});
    EXPECT_EQ(colorsOf(dialog->shadeSwatches()), shadesOf(blueAccent));
    EXPECT_EQ(selected(dialog->shadeSwatches()), std::vector<std::size_t>{1});  // A200
    click(dialog->shadeSwatches()[3]);
    EXPECT_EQ(selected(dialog->colorSwatches()), std::vector<std::size_t>{blueAccent});
    EXPECT_EQ(selected(dialog->shadeSwatches()), std::vector<std::size_t>{3});
    // Nothing is answered before the dialog closes.
    EXPECT_TRUE(answers.empty());
}

TEST_F(ColorPickerDialogTest, OpensSlidingDownFromAboveWhileFadingIn) {
    const QEasingCurve curve = ColorPickerDialog::openingCurve();
    EXPECT_EQ(curve.type(), QEasingCurve::BezierSpline);
    EXPECT_EQ(curve.toCubicSpline(), (QList<QPointF>{{0.68, -0.55}, {0.265, 1.55}, {1.0, 1.0}}));
    // The ease-in-out-back: it first backs away, then overshoots before it settles.
    EXPECT_LT(curve.valueForProgress(0.15), 0.0);
    EXPECT_GT(curve.valueForProgress(0.85), 1.0);
    EXPECT_DOUBLE_EQ(curve.valueForProgress(1.0), 1.0);

    ColorPickerDialog* dialog = open(ColorDialogType::live, ordelle::defaultLiveColor);
    QPropertyAnimation* slide = dialog->slide();
    QPropertyAnimation* fade = dialog->fade();
    const QPoint place = slide->endValue().toPoint();
    EXPECT_EQ(slide->startValue().toPoint(), place - QPoint(0, 200));
    EXPECT_EQ(slide->easingCurve(), curve);
    EXPECT_EQ(slide->duration(), fade->duration());
    EXPECT_EQ(fade->startValue().toDouble(), 0.0);
    EXPECT_EQ(fade->endValue().toDouble(), 1.0);
    EXPECT_EQ(fade->easingCurve().type(), QEasingCurve::Linear);
    EXPECT_EQ(dialog->pos(), place - QPoint(0, 200));
    EXPECT_EQ(slide->state(), QAbstractAnimation::Running);
    // Its place is over the middle of its window, where a dialog stands.
    const QRect window = dialog->parentWidget()->window()->frameGeometry();
    EXPECT_NEAR(place.x() + dialog->frameGeometry().width() / 2, window.center().x(), 2);

    EXPECT_TRUE(
        QTest::qWaitFor([&] { return slide->state() == QAbstractAnimation::Stopped; }, 5'000));
    EXPECT_EQ(dialog->pos(), place);
    EXPECT_DOUBLE_EQ(dialog->windowOpacity(), 1.0);
}

}  // namespace
}  // namespace app
