#pragma once

#include "app/controllers/version_gate.h"

namespace app {

// Opens pages in the system's browser.
class DesktopLinkOpener final : public LinkOpener {
public:
    bool openLink(const QUrl& url) override;
};

}  // namespace app
