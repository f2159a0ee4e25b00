#pragma once

#include <QIcon>
#include <QString>

namespace app {

// An icon drawn from one character in grey, so that the program needs no icon theme.
QIcon glyphIcon(const QString& glyph);

// The pencil of the menu entry and the dialog that rename a light.
QIcon editIcon();

// The wastebasket of the menu entry and the question that forget a light.
QIcon forgetIcon();

}  // namespace app
