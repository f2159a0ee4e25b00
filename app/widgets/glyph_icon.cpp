#include "app/widgets/glyph_icon.h"

#include <QPainter>
#include <QPixmap>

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

}  // namespace app
