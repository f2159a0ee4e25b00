#pragma once

class QHBoxLayout;
class QPushButton;

namespace app {

// The two answers of a small dialog, as every dialog that asks something shows them: flat, at
// the right, cancel first and confirm in bold. Neither is a default button, so Enter does only
// what the dialog itself makes of it.
QHBoxLayout* answerButtons(QPushButton* cancel, QPushButton* confirm);

}  // namespace app
