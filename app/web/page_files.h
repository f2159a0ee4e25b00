#pragma once

#include <QByteArray>

#include "app/web/page_request.h"

namespace app::web {

// A page or its script or style, as built into the program.
struct PageFile {
    QByteArray contentType;
    QByteArray body;
};

// The file a path serves; path is one of overview, light, css and script. The files are read
// from the program's resources once.
const PageFile& pageFile(PagePath path);

}  // namespace app::web
