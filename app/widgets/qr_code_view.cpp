#include "app/widgets/qr_code_view.h"

#include <QPainter>

namespace app {

namespace {

constexpr int quietZone = 4;
// Three pixels a module: a phone's camera reads a code of version 3 at about 100 pixels.
constexpr int preferredModulePixels = 3;

}  // namespace

QrCodeView::QrCodeView(QWidget* parent) : QWidget(parent) {}

void QrCodeView::setText(const QByteArray& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    m_code = encodeQr(text);
    updateGeometry();
    update();
}

QSize QrCodeView::sizeHint() const {
    const int side = m_code ? (m_code->size + 2 * quietZone) * preferredModulePixels : 0;
    return {side, side};
}

void QrCodeView::paintEvent(QPaintEvent*) {
    if (!m_code) {
        return;
    }
    const int modules = m_code->size + 2 * quietZone;
    const int pixels = std::max(1, std::min(width(), height()) / modules);
    const QPoint origin((width() - modules * pixels) / 2, (height() - modules * pixels) / 2);
    QPainter painter(this);
    painter.fillRect(QRect(origin, QSize(modules * pixels, modules * pixels)), Qt::white);
    for (int row = 0; row < m_code->size; ++row) {
        for (int column = 0; column < m_code->size; ++column) {
            if (m_code->dark(row, column)) {
                painter.fillRect(origin.x() + (column + quietZone) * pixels,
                                 origin.y() + (row + quietZone) * pixels, pixels, pixels,
                                 Qt::black);
            }
        }
    }
}

}  // namespace app
