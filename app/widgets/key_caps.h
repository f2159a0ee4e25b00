#pragma once

#include <string>
#include <vector>

#include <QFont>
#include <QRect>

class QPainter;

namespace app {

// The row of key caps that shows a key set, from the labels keyCapLabels gives: small rounded
// light grey caps with the label in black, 6 pixels apart, wrapping to a further row where the
// width runs out. A key named by a symbol (⌃, ⇧, ↩, an arrow) is drawn half as large again as a
// word, as those glyphs are small beside letters. Every display of a key set draws it through
// here, so that they all look alike.
class KeyCaps final {
public:
    static constexpr int capHeight = 24;

    static constexpr double symbolScale = 1.5;

    KeyCaps(const QFont& font, const std::vector<std::string>& labels);

    // On one row.
    int width() const;
    // When wrapped at the width.
    int height(int width) const;
    void paint(QPainter& painter, const QRect& area) const;

private:
    std::vector<QRect> place(int width) const;

    QFont m_font;
    QFont m_symbolFont;
    std::vector<QString> m_texts;
    std::vector<bool> m_symbols;
    std::vector<int> m_widths;
};

}  // namespace app
