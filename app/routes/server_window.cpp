#include "app/routes/server_window.h"

#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "app/controllers/server_controller.h"
#include "app/controllers/tally_light_controller.h"
#include "app/providers/config_provider.h"
#include "app/providers/server_log_provider.h"
#include "app/providers/server_provider.h"
#include "app/routes/working_view.h"
#include "app/utils/box_manager.h"
#include "app/utils/translation.h"
#include "app/widgets/loading.h"
#include "app/widgets/tr_text.h"
#include "app/widgets/version_banner.h"
#include "app/widgets/version_is_too_old.h"
#include "ordelle/logics/toast_manager.h"

namespace app {

ServerWindow::ServerWindow(state::Container& container, WindowServices services,
                           ordelle::ToastPresenter& toasts, QWidget* parent)
    : QWidget(parent),
      m_container(container),
      m_services(std::move(services)),
      m_column(new QVBoxLayout(this)),
      m_pages(new QStackedLayout),
      m_loading(new Loading(QString())),
      m_failed(new QLabel(QStringLiteral("error"))) {
    container.notifier(ordelle::toastManagerProvider).initContext(&toasts);
    m_failed->setAlignment(Qt::AlignCenter);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->addLayout(m_pages);
    m_pages->addWidget(m_loading);
    m_pages->addWidget(m_failed);
    // The log lives while it is watched. The working view goes with every outage and reboot;
    // the operator's history of the traffic must not go with it.
    m_log = container.watch(serverLogProvider, [](const LogLines&) {});
    refresh();
    m_config = container.watch(configProvider, [this](const ServerConfig&) { refresh(); });
    m_server = container.watch(serverProvider,
                               [this](const state::AsyncValue<ServerState>&) { refresh(); });
    // Once per failure: the status panel keeps the mark until a write succeeds.
    m_boxWrites = container.listen(boxManagerProvider,
                                   [this](const BoxWrites& previous, const BoxWrites& next) {
                                       if (next.isFailing() && !previous.isFailing()) {
                                           m_container.notifier(ordelle::toastManagerProvider)
                                               .errorToast(app::tr("text_err_box_write"));
                                       }
                                   });
}

ServerWindow::~ServerWindow() {
    m_container.notifier(ordelle::toastManagerProvider).initContext(nullptr);
}

void ServerWindow::refresh() {
    const ServerConfig& config = m_container.read(configProvider);
    m_oldVersionNotice = oldVersionNoticeFor(
        config, m_oldVersionNotice,
        m_container.notifier(tallyLightControllerProvider).numberOfConnectedTallyLights());
    if (m_oldVersionNotice == OldVersionNotice::banner && m_banner == nullptr) {
        showVersionBanner();
    }
    const WindowView next = windowViewFor(m_oldVersionNotice, m_container.read(serverProvider));
    if (m_view == next) {
        return;
    }
    if (config.isInited() && config.alias() == "dev") {
        // After the change is drawn, as every change of the window announces the deployment.
        QTimer::singleShot(0, this, [this] {
            m_container.notifier(ordelle::toastManagerProvider).infoToast(app::tr("text_dev"));
        });
    }
    show(next);
}

void ServerWindow::showVersionBanner() {
    m_banner = new VersionBanner(m_container.read(configProvider), m_services.linkOpener,
                                 m_container.notifier(ordelle::toastManagerProvider));
    m_column->insertWidget(0, m_banner);
    m_banner->show();
}

void ServerWindow::show(const WindowView& view) {
    m_view = view;
    if (view.screen != WindowScreen::working && m_working != nullptr) {
        // The working view goes with its phase, and with it the shortcuts. Later, not now:
        // the change may come from one of its own buttons.
        m_pages->removeWidget(m_working);
        m_working->hide();
        m_working->deleteLater();
        m_working = nullptr;
    }
    switch (view.screen) {
        case WindowScreen::versionGate:
            if (m_gate == nullptr) {
                m_gate =
                    new VersionIsTooOld(m_container.read(configProvider), m_services.linkOpener,
                                        m_container.notifier(ordelle::toastManagerProvider));
                m_pages->addWidget(m_gate);
            }
            m_pages->setCurrentWidget(m_gate);
            break;
        case WindowScreen::waiting:
            m_loading->setMessage(trText(view.waitingKey));
            // While the data host cannot start the phases take turns; the reason stays in sight.
            m_loading->setDetail(QString::fromStdString(
                m_container.notifier(serverControllerProvider).dataHostFailure()));
            m_pages->setCurrentWidget(m_loading);
            break;
        case WindowScreen::failed:
            m_pages->setCurrentWidget(m_failed);
            break;
        case WindowScreen::working:
            if (m_working == nullptr) {
                m_working = new WorkingView(m_container, m_services);
                m_pages->addWidget(m_working);
            }
            m_pages->setCurrentWidget(m_working);
            break;
    }
}

}  // namespace app
