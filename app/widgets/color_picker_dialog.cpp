#include "app/widgets/color_picker_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/utils/material_palette.h"
#include "app/widgets/color_swatch.h"
#include "app/widgets/theme.h"
#include "app/widgets/tr_text.h"
#include "app/widgets/window_modal.h"

namespace app {
namespace {

QLabel* headingLabel(const char* key, double scale) {
    auto* label = new QLabel(trText(key));
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    return label;
}

}  // namespace

QEasingCurve ColorPickerDialog::openingCurve() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.68, -0.55), QPointF(0.265, 1.55), QPointF(1.0, 1.0));
    return curve;
}

ColorPickerDialog::ColorPickerDialog(ColorDialogType type, ordelle::Color initial,
                                     ordelle::Color other, QWidget* parent)
    : QDialog(parent),
      m_initial(initial),
      m_other(other),
      m_heading(headingLabel(
          type == ColorDialogType::preview ? "text_set_preview_color" : "text_set_live_color",
          1.3)),
      m_subheading(headingLabel("text_others", 1.0)),
      m_sameColor(new QLabel(trText("text_err_same_color"))),
      m_shadeRow(new QHBoxLayout),
      m_cancel(new QPushButton(trText("btn_cancel"))),
      m_ok(new QPushButton(trText("btn_ok"))),
      m_opening(new QParallelAnimationGroup(this)),
      m_slide(new QPropertyAnimation(this, "pos")),
      m_fade(new QPropertyAnimation(this, "windowOpacity")) {
    setWindowTitle(m_heading->text());
    theme::paintSurface(*this);

    auto* grid = new QGridLayout;
    grid->setSpacing(swatchGap);
    const std::span<const MaterialColor> palette = materialPalette();
    for (std::size_t index = 0; index < palette.size(); ++index) {
        auto* swatch = new ColorSwatch(palette[index].main);
        connect(swatch, &ColorSwatch::clicked, this, [this, index] { chooseColor(index); });
        m_colors.push_back(swatch);
        // The accents begin a row of their own under the primary colours.
        const bool accent = index >= primaryColorCount;
        const std::size_t position = accent ? index - primaryColorCount : index;
        const std::size_t firstRow =
            accent ? (primaryColorCount + swatchesPerRow - 1) / swatchesPerRow : 0;
        grid->addWidget(swatch, static_cast<int>(firstRow + position / swatchesPerRow),
                        static_cast<int>(position % swatchesPerRow));
    }
    // The row keeps its height while it holds no shade, so that the buttons stay put.
    m_shadeRow->setSpacing(swatchGap);
    auto* shades = new QWidget;
    shades->setFixedHeight(ColorSwatch::side);
    shades->setLayout(m_shadeRow);
    m_shadeRow->setContentsMargins(0, 0, 0, 0);

    if (const std::optional<PalettePlace> place = placeInPalette(initial)) {
        m_colorIndex = place->color;
        m_shadeIndex = place->shade;
    }
    // The line keeps its room while hidden, so that the dialog keeps its size.
    m_sameColor->setWordWrap(true);
    m_sameColor->setTextFormat(Qt::PlainText);
    QPalette warning = m_sameColor->palette();
    warning.setColor(QPalette::WindowText, theme::errorText());
    m_sameColor->setPalette(warning);
    QSizePolicy keepRoom = m_sameColor->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_sameColor->setSizePolicy(keepRoom);
    showShades();

    for (QPushButton* button : {m_cancel, m_ok}) {
        button->setFlat(true);
        button->setAutoDefault(false);
    }
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_answer = m_picked.value_or(m_initial);
        accept();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 12);
    column->addWidget(m_heading);
    column->addSpacing(8);
    column->addLayout(grid);
    column->addSpacing(12);
    column->addWidget(m_subheading);
    column->addWidget(shades);
    column->addSpacing(8);
    column->addWidget(m_sameColor);
    column->addLayout(buttons);
    m_sameColor->setFixedWidth(grid->sizeHint().width());
    markSelection();
    setFixedSize(sizeHint());

    m_slide->setEasingCurve(openingCurve());
    for (QPropertyAnimation* animation : {m_slide, m_fade}) {
        animation->setDuration(static_cast<int>(openingDuration.count()));
        m_opening->addAnimation(animation);
    }
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
}

ColorPickerDialog* ColorPickerDialog::pick(QWidget* parent, ColorDialogType type,
                                           ordelle::Color initial, ordelle::Color other,
                                           Picked picked) {
    auto* dialog = new ColorPickerDialog(type, initial, other, parent);
    openWindowModal(dialog, [dialog, picked = std::move(picked)] { picked(dialog->m_answer); });
    return dialog;
}

void ColorPickerDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_slide->endValue().isValid()) {
        return;
    }
    // By now the dialog stands where it belongs, over the middle of its window.
    const QPoint place = pos();
    m_slide->setStartValue(place - QPoint(0, slideDistance));
    m_slide->setEndValue(place);
    move(place - QPoint(0, slideDistance));
    setWindowOpacity(0.0);
    m_opening->start();
}

void ColorPickerDialog::chooseColor(std::size_t index) {
    const MaterialColor& color = materialPalette()[index];
    m_picked = color.main;
    const bool sameColor = m_colorIndex == index;
    m_colorIndex = index;
    m_shadeIndex = placeInPalette(color.main)->shade;
    if (!sameColor) {
        showShades();
    }
    markSelection();
}

void ColorPickerDialog::chooseShade(std::size_t index) {
    m_picked = m_shades[index]->color();
    m_shadeIndex = index;
    markSelection();
}

void ColorPickerDialog::showShades() {
    for (ColorSwatch* shade : m_shades) {
        shade->hide();
        shade->deleteLater();
    }
    m_shades.clear();
    while (QLayoutItem* item = m_shadeRow->takeAt(0)) {
        delete item;
    }
    if (!m_colorIndex) {
        return;
    }
    const std::span<const ordelle::Color> shades = materialPalette()[*m_colorIndex].shades;
    for (std::size_t index = 0; index < shades.size(); ++index) {
        auto* swatch = new ColorSwatch(shades[index]);
        connect(swatch, &ColorSwatch::clicked, this, [this, index] { chooseShade(index); });
        m_shades.push_back(swatch);
        m_shadeRow->addWidget(swatch);
    }
    m_shadeRow->addStretch();
}

void ColorPickerDialog::markSelection() {
    for (std::size_t index = 0; index < m_colors.size(); ++index) {
        m_colors[index]->setSelected(index == m_colorIndex);
    }
    for (std::size_t index = 0; index < m_shades.size(); ++index) {
        m_shades[index]->setSelected(index == m_shadeIndex);
    }
    const bool sameAsOther = m_picked.value_or(m_initial) == m_other;
    m_sameColor->setVisible(sameAsOther);
    m_ok->setEnabled(!sameAsOther);
}

}  // namespace app
