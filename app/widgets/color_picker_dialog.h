#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include <QDialog>
#include <QEasingCurve>

#include "app/widgets/light_dialogs.h"
#include "ordelle/models/color.h"

class QHBoxLayout;
class QLabel;
class QParallelAnimationGroup;
class QPropertyAnimation;
class QPushButton;

namespace app {

class ColorSwatch;

// The colour picker of a light's colour circles: the Material primary and accent colours on
// one page, the shades of the chosen one in a row under them, cancel and OK. Every colour
// picked is only remembered; the answer, on OK, is the last one picked, or the colour the
// dialog opened with when none was; cancelling or closing the dialog gives none. It opens by
// sliding down from above its place while it fades in, overshooting a little before it settles.
// The colour of the other kind (live for preview, preview for live) cannot be confirmed: a line
// says why, as a light on preview would look live.
class ColorPickerDialog final : public QDialog {
public:
    using Picked = std::function<void(std::optional<ordelle::Color>)>;

    static constexpr int slideDistance = 200;
    static constexpr std::chrono::milliseconds openingDuration{400};
    static constexpr int swatchGap = 5;
    static constexpr std::size_t swatchesPerRow = 10;

    // The ease-in-out-back curve of the opening slide.
    static QEasingCurve openingCurve();

    ColorPickerDialog(ColorDialogType type, ordelle::Color initial, ordelle::Color other,
                      QWidget* parent);

    // Opens the dialog over the parent's window without blocking the loop; it calls back once
    // when it closes, and then goes.
    static ColorPickerDialog* pick(QWidget* parent, ColorDialogType type, ordelle::Color initial,
                                   ordelle::Color other, Picked picked);

    QLabel* heading() const { return m_heading; }
    QLabel* subheading() const { return m_subheading; }
    // The line that says the colour is the other kind's; shown only then.
    QLabel* sameColorLine() const { return m_sameColor; }
    const std::vector<ColorSwatch*>& colorSwatches() const { return m_colors; }
    // The shades of the colour chosen; none while no colour of the palette is chosen.
    const std::vector<ColorSwatch*>& shadeSwatches() const { return m_shades; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* okButton() const { return m_ok; }
    const std::optional<ordelle::Color>& answer() const { return m_answer; }

    QPropertyAnimation* slide() const { return m_slide; }
    QPropertyAnimation* fade() const { return m_fade; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void chooseColor(std::size_t index);
    void chooseShade(std::size_t index);
    void showShades();
    void markSelection();

    const ordelle::Color m_initial;
    const ordelle::Color m_other;
    std::optional<ordelle::Color> m_picked;
    std::optional<std::size_t> m_colorIndex;
    std::optional<std::size_t> m_shadeIndex;
    QLabel* m_heading;
    QLabel* m_subheading;
    QLabel* m_sameColor;
    std::vector<ColorSwatch*> m_colors;
    std::vector<ColorSwatch*> m_shades;
    QHBoxLayout* m_shadeRow;
    QPushButton* m_cancel;
    QPushButton* m_ok;
    QParallelAnimationGroup* m_opening;
    QPropertyAnimation* m_slide;
    QPropertyAnimation* m_fade;
    std::optional<ordelle::Color> m_answer;
};

}  // namespace app
