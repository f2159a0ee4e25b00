#include "app/widgets/control_focus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "app/widgets/key_capture_field.h"

namespace app {
namespace {

// Lets a wheel through to the scrolling view under the control unless the control was clicked.
class WheelUntilFocused final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) {
            return false;
        }
        auto* control = static_cast<QWidget*>(watched);
        if (control->hasFocus()) {
            return false;
        }
        event->ignore();
        return true;
    }
};

}  // namespace

void takeFocusOnlyWhenClicked(QWidget* control) {
    control->setFocusPolicy(Qt::ClickFocus);
    control->installEventFilter(new WheelUntilFocused(control));
}

bool windowTypesIntoControl() {
    const QWidget* focus = QApplication::focusWidget();
    return qobject_cast<const QAbstractSpinBox*>(focus) != nullptr ||
           qobject_cast<const QComboBox*>(focus) != nullptr ||
           qobject_cast<const QLineEdit*>(focus) != nullptr ||
           qobject_cast<const QTextEdit*>(focus) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(focus) != nullptr ||
           qobject_cast<const KeyCaptureField*>(focus) != nullptr;
}

}  // namespace app
