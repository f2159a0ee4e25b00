#pragma once

#include <string>

#include <QUrl>

#include "app/models/server_config.h"

namespace ordelle {
class ToastManager;
}

namespace app {

// What the version gate shows, one line under the other, and where its button leads.
struct VersionGateContent {
    std::string headline;
    std::string buttonLabel;
    std::string currentVersion;  // "<label>: 1.0"
    std::string latestVersion;   // "<label>: <the service's latest version>"
    QUrl productPage;
};

// The content for the configuration as it is now; the product page follows the deployment.
VersionGateContent versionGateContent(const ServerConfig& config);

// Opens a web page in the system's browser; the window installs the platform's one.
class LinkOpener {
public:
    // Whether the platform took the page.
    virtual bool openLink(const QUrl& url) = 0;

protected:
    ~LinkOpener() = default;
};

// The download button: opens the product page; when the platform cannot, an error toast
// says so.
void openProductPage(const VersionGateContent& content, LinkOpener& opener,
                     ordelle::ToastManager& toasts);

}  // namespace app
