#include "app/widgets/key_caps.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>
#include <QString>

namespace app {
namespace {

constexpr int capPadding = 8;
constexpr int gap = 6;

bool isSymbol(const QString& text) {
    return std::ranges::any_of(text, [](QChar character) { return character.unicode() > 0x7F; });
}

QFont scaled(QFont font, double scale) {
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * scale);
    } else {
        font.setPixelSize(static_cast<int>(font.pixelSize() * scale));
    }
    return font;
}

}  // namespace

KeyCaps::KeyCaps(const QFont& font, const std::vector<std::string>& labels)
    : m_font(font), m_symbolFont(scaled(font, symbolScale)) {
    const QFontMetrics metrics(m_font);
    const QFontMetrics symbolMetrics(m_symbolFont);
    for (const std::string& label : labels) {
        m_texts.push_back(QString::fromStdString(label));
        m_symbols.push_back(isSymbol(m_texts.back()));
        const QFontMetrics& drawn = m_symbols.back() ? symbolMetrics : metrics;
        // An unnamed key still gets a cap, as wide as a letter's.
        m_widths.push_back(std::max(drawn.horizontalAdvance(m_texts.back()),
                                    metrics.horizontalAdvance(QLatin1Char('M'))) +
                           2 * capPadding);
    }
}

int KeyCaps::width() const {
    int total = 0;
    for (int capWidth : m_widths) {
        total += (total == 0 ? 0 : gap) + capWidth;
    }
    return total;
}

int KeyCaps::height(int width) const {
    const std::vector<QRect> caps = place(width);
    return caps.empty() ? 0 : caps.back().bottom() + 1;
}

std::vector<QRect> KeyCaps::place(int width) const {
    std::vector<QRect> caps;
    int x = 0;
    int y = 0;
    for (int capWidth : m_widths) {
        if (x > 0 && x + capWidth > width) {
            x = 0;
            y += capHeight + gap;
        }
        caps.emplace_back(x, y, capWidth, capHeight);
        x += capWidth + gap;
    }
    return caps;
}

void KeyCaps::paint(QPainter& painter, const QRect& area) const {
    const std::vector<QRect> caps = place(area.width());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < caps.size(); ++i) {
        const QRectF cap =
            QRectF(caps[i].translated(area.topLeft())).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QColor(0xFF9E9E9E));
        painter.setBrush(QColor(0xFFF5F5F5));
        painter.drawRoundedRect(cap, 4, 4);
        painter.setPen(Qt::black);
        painter.setFont(m_symbols[i] ? m_symbolFont : m_font);
        painter.drawText(cap, Qt::AlignCenter, m_texts[i]);
    }
    painter.restore();
}

}  // namespace app
