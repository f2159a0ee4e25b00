#include "app/widgets/shortcut_dialog_parts.h"

#include <QLabel>
#include <QPushButton>

#include "app/widgets/answer_buttons.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/theme.h"

namespace app {

ElidedLabel* shortcutDialogTitle(const QString& text) {
    auto* title = new ElidedLabel(text);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, theme::primary());
    title->setPalette(palette);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    title->setFont(font);
    return title;
}

QLabel* warningLine() {
    auto* line = new QLabel;
    // Nicknames come from the lights: shown as they are, never as markup.
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, QColor(0xFFF44336));
    line->setPalette(palette);
    QFont font = line->font();
    font.setPixelSize(12);
    line->setFont(font);
    line->hide();
    return line;
}

void keepFocusOnClick(QPushButton* button) {
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoDefault(false);
    button->setDefault(false);
}

QHBoxLayout* dialogActions(QPushButton* cancel, QPushButton* confirm) {
    keepFocusOnClick(cancel);
    keepFocusOnClick(confirm);
    return answerButtons(cancel, confirm);
}

}  // namespace app
