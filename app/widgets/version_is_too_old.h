#pragma once

#include <QWidget>

#include "app/controllers/version_gate.h"

class QPushButton;

namespace ordelle {
class ToastManager;
}

namespace app {

// The version gate: shown instead of everything else once the version check finds this
// version too old. Its one button opens the product page.
class VersionIsTooOld final : public QWidget {
public:
    VersionIsTooOld(const ServerConfig& config, LinkOpener& opener, ordelle::ToastManager& toasts,
                    QWidget* parent = nullptr);

    QPushButton* downloadButton() const { return m_download; }

private:
    QPushButton* m_download;
};

}  // namespace app
