#include "app/widgets/elided_label.h"

#include <cmath>

#include <QFontMetrics>
#include <QFontMetricsF>

namespace app {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFullText(text);
}

void ElidedLabel::setFullText(const QString& text) {
    if (text == m_fullText && !QLabel::text().isEmpty()) {
        return;
    }
    m_fullText = text;
    elide();
    updateGeometry();
}

// Rounded up from the text's exact width: eliding measures the exact width, and a hint rounded
// down cut the last characters of a text that was given its hint ("Data Broker (Port: 512…").
QSize ElidedLabel::sizeHint() const {
    const int textWidth =
        static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(m_fullText)));
    return {textWidth + 2 * margin(), QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("...")),
            QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide() {
    setText(fontMetrics().elidedText(m_fullText, Qt::ElideRight, qMax(width(), 1)));
}

}  // namespace app
