#include "app/controllers/version_gate.h"

#include <exception>

#include "app/utils/settings.h"
#include "app/utils/translation.h"
#include "ordelle/logics/toast_manager.h"

namespace app {

VersionGateContent versionGateContent(const ServerConfig& config) {
    const std::string latest = config.version() ? config.version()->latest : std::string();
    return {.headline = tr("text_new_update"),
            .buttonLabel = tr("btn_download"),
            .currentVersion = tr("text_current_version") + ": " + config.currentVersion(),
            .latestVersion = tr("text_latest_version") + ": " + latest,
            .productPage = QUrl(config.alias() == "prod" ? settings::productPageUrl.value()
                                                         : settings::devProductPageUrl.value())};
}

void openProductPage(const VersionGateContent& content, LinkOpener& opener,
                     ordelle::ToastManager& toasts) {
    bool opened = false;
    try {
        opened = opener.openLink(content.productPage);
    } catch (const std::exception&) {
        opened = false;
    }
    if (!opened) {
        toasts.errorToast(tr("text_err_open_link"));
    }
}

}  // namespace app
