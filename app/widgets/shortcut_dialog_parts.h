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

// Cancel, then confirm in bold, at the right. Neither is a default button: Enter is a key to
// capture, not a way to confirm.
QHBoxLayout* dialogActions(QPushButton* cancel, QPushButton* confirm);

}  // namespace app
