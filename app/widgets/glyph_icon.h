#pragma once

#include <QIcon>
#include <QString>

namespace app {

// An icon drawn from one character, so that menus and dialogs need no icon theme.
QIcon glyphIcon(const QString& glyph);

// The pencil of the entries and dialogs that rename a light.
QIcon editIcon();

}  // namespace app
