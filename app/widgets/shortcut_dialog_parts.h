#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace app {

class ElidedLabel;

// The parts that both shortcut dialogs are built of, so that they look alike.

// The dialog's heading, cut with an ellipsis where the dialog is too narrow for it.
ElidedLabel* shortcutDialogTitle(const QString& text);

// A warning line: red, small, hidden until the dialog has something to warn of.
QLabel* warningLine();

// A button that a click does not focus: the capture field keeps the focus, so that after a
// warning the operator can press keys again at once. Nor is it a default button: Enter is a
// key to capture, not a way to confirm.
void keepFocusOnClick(QPushButton* button);

// Cancel, then confirm in bold, at the right; neither takes the focus on a click.
QHBoxLayout* dialogActions(QPushButton* cancel, QPushButton* confirm);

}  // namespace app
