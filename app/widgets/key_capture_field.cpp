#include "app/widgets/key_capture_field.h"

#include <optional>

#include <QKeyEvent>
#include <QPainter>

#include "app/utils/key_cap_labels.h"
#include "app/widgets/captured_key.h"
#include "app/widgets/key_caps.h"
#include "app/widgets/theme.h"

namespace app {
namespace {

constexpr int fieldMinimumHeight = 40;
constexpr int fieldMinimumWidth = 200;
constexpr int margin = 6;
constexpr int lineWidth = 2;

}  // namespace

KeyCaptureField::KeyCaptureField(KeySet keys, QWidget* parent)
    : QWidget(parent), m_keys(std::move(keys)) {
    // Focused by a click only: Tab is a key like any other here, not a way in.
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // An input method would turn keys into text; the field wants the keys.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void KeyCaptureField::clear() {
    m_keys = KeySet();
    updateGeometry();
    update();
}

QSize KeyCaptureField::sizeHint() const {
    return {qMax(KeyCaps(font(), keyCapLabels(m_keys)).width() + 2 * margin, fieldMinimumWidth),
            fieldMinimumHeight};
}

QSize KeyCaptureField::minimumSizeHint() const {
    return {fieldMinimumWidth, fieldMinimumHeight};
}

int KeyCaptureField::heightForWidth(int width) const {
    const int caps = KeyCaps(font(), keyCapLabels(m_keys)).height(width - 2 * margin);
    return qMax(caps + 2 * margin + lineWidth, fieldMinimumHeight);
}

// A key that would run a shortcut of the window (a dialog's default button, a mnemonic) is
// claimed here first, so that it reaches the field as a key press.
bool KeyCaptureField::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool KeyCaptureField::focusNextPrevChild(bool) {
    return false;
}

void KeyCaptureField::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (event->isAutoRepeat()) {
        return;
    }
    const std::optional<KeyId> key = capturedKeyId(*event);
    if (!key) {
        return;
    }
    emit keyPressed();
    if (m_keys.insert(*key)) {
        updateGeometry();
        update();
    }
}

void KeyCaptureField::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
}

void KeyCaptureField::mousePressEvent(QMouseEvent*) {
    setFocus(Qt::MouseFocusReason);
    clear();
    emit clicked();
}

void KeyCaptureField::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void KeyCaptureField::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void KeyCaptureField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const KeyCaps caps(font(), keyCapLabels(m_keys));
    // Centred over the line while they fit, as the text of an input is.
    const QRect area = rect().adjusted(margin, 0, -margin, -lineWidth);
    const int top = qMax(margin, (area.height() - caps.height(area.width())) / 2);
    caps.paint(painter, area.adjusted(0, top, 0, 0));
    const QColor line = hasFocus() ? theme::primary() : QColor(0xFF9E9E9E);
    painter.fillRect(QRect(0, height() - lineWidth, width(), lineWidth), line);
}

}  // namespace app
