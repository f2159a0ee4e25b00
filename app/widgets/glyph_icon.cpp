#include "app/widgets/glyph_icon.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace app {

QIcon glyphIcon(const QString& glyph) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font = painter.font();
    font.setPixelSize(18);
    painter.setFont(font);
    painter.setPen(QColor(0xFF616161));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

QIcon editIcon() {
    return glyphIcon(QStringLiteral("\u270E"));
}

// The style's own, as on the button that clears the log.
QIcon forgetIcon() {
    return QApplication::style()->standardIcon(QStyle::SP_TrashIcon);
}

}  // namespace app
