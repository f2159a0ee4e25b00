#pragma once

#include <string>
#include <vector>

#include <QRect>

class QFontMetrics;
class QPainter;

namespace app {

// The row of key caps that shows a key set, from the labels keyCapLabels gives: small rounded
// light grey caps with the label in black, 6 pixels apart, wrapping to a further row where the
// width runs out. Every display of a key set draws it through here, so that they all look alike.
class KeyCaps final {
public:
    static constexpr int capHeight = 24;

    KeyCaps(const QFontMetrics& metrics, const std::vector<std::string>& labels);

    // On one row.
    int width() const;
    // When wrapped at the width.
    int height(int width) const;
    void paint(QPainter& painter, const QRect& area) const;

private:
    std::vector<QRect> place(int width) const;

    std::vector<QString> m_texts;
    std::vector<int> m_widths;
};

}  // namespace app
