#pragma once

#include <QFrame>

#include "app/controllers/version_gate.h"

class QLabel;
class QPushButton;

namespace ordelle {
class ToastManager;
}

namespace app {

// The notice that this version is too old, over a window that goes on serving its lights: what
// the gate says, on one line, with its download button. It stays until the program ends.
class VersionBanner final : public QFrame {
public:
    VersionBanner(const ServerConfig& config, LinkOpener& opener, ordelle::ToastManager& toasts,
                  QWidget* parent = nullptr);

    QPushButton* downloadButton() const { return m_download; }
    QString text() const;

private:
    QLabel* m_text;
    QPushButton* m_download;
};

}  // namespace app
