#pragma once

class QWidget;

namespace app {

// The keyboard belongs to the lights: an operator's keys are shortcuts first, wherever the focus
// is. A control of the window takes the keyboard only when the operator clicks it, ignores the
// mouse wheel until then (a scroll over it must not change the connection limit or the
// language), and the caller gives the focus back once the change is made.
void takeFocusOnlyWhenClicked(QWidget* control);

// Whether the server's own window is typing into one of its controls now: a key pressed then is
// the control's, and no shortcut must fire on it.
bool windowTypesIntoControl();

}  // namespace app
