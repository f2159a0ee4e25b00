#include "app/widgets/desktop_link_opener.h"

#include <QDesktopServices>

namespace app {

bool DesktopLinkOpener::openLink(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

}  // namespace app
