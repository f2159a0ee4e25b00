#include "app/routes/working_view.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include "app/controllers/server_controller.h"
#include "app/controllers/shortcut_handler.h"
#include "app/controllers/tally_light_controller.h"
#include "app/providers/server_provider.h"
#include "app/providers/tally_lights_provider.h"
#include "app/routes/content_area.h"
#include "app/routes/lights_panel.h"
#include "app/routes/log_panel.h"
#include "app/routes/mixers_panel.h"
#include "app/routes/on_air_strip.h"
#include "app/routes/status_panel.h"
#include "app/utils/box_manager.h"
#include "app/utils/settings.h"
#include "app/widgets/ask_dialog.h"
#include "app/widgets/control_focus.h"
#include "app/widgets/glyph_icon.h"
#include "app/widgets/tr_text.h"
#include "ordelle/logics/toast_manager.h"
#include "platform/error_hook/guarded_task.h"

namespace app {
namespace {

QPushButton* iconButton(QStyle::StandardPixmap icon) {
    auto* button = new QPushButton(QApplication::style()->standardIcon(icon), QString());
    button->setIconSize(QSize(18, 18));
    // A click acts at once; kept, the focus would let Space clear the log or reboot the hosts.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

WorkingView::WorkingView(state::Container& container, const WindowServices& services,
                         QWidget* parent)
    : QWidget(parent),
      m_container(container),
      m_onAir(new OnAirStrip(container.notifier(tallyLightsProvider),
                             container.notifier(ordelle::toastManagerProvider))),
      m_rebootButton(iconButton(QStyle::SP_BrowserReload)),
      m_clearLogButton(iconButton(QStyle::SP_TrashIcon)),
      m_compactCardsButton(new QPushButton(glyphIcon(QStringLiteral("\u25A6")), QString())),
      m_hosts(new StatusPanel(services.watchConnectivity, services.listInterfaces,
                              services.localisation)),
      m_mixers(new MixersPanel(container)),
      m_lightCards(new LightsPanel(container, services.lightDialogs)),
      m_logLines(new LogPanel(container)),
      m_lightsScroll(new QScrollArea),
      m_status(new ContentArea(trText("text_server_status"), m_hosts, m_rebootButton)),
      m_lights(new ContentArea(QString(), m_lightsScroll, m_compactCardsButton)),
      m_log(new ContentArea(trText("text_server_log"), m_logLines, m_clearLogButton)),
      m_shortcuts(std::make_unique<ShortcutHandler>(container, services.keyboardHook,
                                                    windowTypesIntoControl)) {
    // A click anywhere else in the view (a card, the log, the empty space) takes the focus from a
    // control being typed into, which confirms what was typed and gives the keys back to the
    // lights: Qt gives a click's focus to the nearest parent that takes it.
    setFocusPolicy(Qt::ClickFocus);
    m_hosts->addSection(m_mixers);
    m_lightsScroll->setWidget(m_lightCards);
    m_lightsScroll->setWidgetResizable(true);
    m_lightsScroll->setFrameShape(QFrame::NoFrame);
    m_lightsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lightsScroll->setFocusPolicy(Qt::NoFocus);
    // A row of cards stays in sight however far the operator drags the log up.
    m_lightsScroll->setMinimumHeight(160);
    m_lightsScroll->viewport()->installEventFilter(this);

    auto* lightsAndLog = new QSplitter(Qt::Vertical);
    lightsAndLog->setChildrenCollapsible(false);
    lightsAndLog->addWidget(m_lights);
    lightsAndLog->addWidget(m_log);
    lightsAndLog->setStretchFactor(0, 1);
    lightsAndLog->setStretchFactor(1, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(m_onAir);
    layout->addWidget(m_status);
    layout->addWidget(lightsAndLog, 1);

    m_compactCardsButton->setCheckable(true);
    m_compactCardsButton->setFocusPolicy(Qt::NoFocus);
    m_compactCardsButton->setIconSize(QSize(18, 18));
    m_compactCardsButton->setToolTip(trText("text_compact_cards"));
    m_compactCardsButton->setChecked(settings::cardSize.value() == QStringLiteral("compact"));
    m_lightCards->setCompactCards(m_compactCardsButton->isChecked());
    connect(m_compactCardsButton, &QPushButton::toggled, this, &WorkingView::setCompactCards);
    m_rebootButton->setToolTip(trText("text_reboot_server"));
    m_clearLogButton->setToolTip(trText("text_clear_log"));
    connect(m_rebootButton, &QPushButton::clicked, this, &WorkingView::askToReboot);
    connect(m_clearLogButton, &QPushButton::clicked, this,
            [this] { m_container.notifier(serverControllerProvider).clearServerLog(); });
    showLightCount();
    m_lightCount =
        container.watch(activeTallyLightCountProvider, [this](std::int64_t) { showLightCount(); });
    showHosts();
    m_server = container.watch(serverProvider,
                               [this](const state::AsyncValue<ServerState>&) { showHosts(); });
    m_hosts->showBoxWrites(container.read(boxManagerProvider));
    m_boxWrites = container.watch(
        boxManagerProvider, [this](const BoxWrites& writes) { m_hosts->showBoxWrites(writes); });
}

WorkingView::~WorkingView() = default;

void WorkingView::askToReboot() {
    AskDialog::ask(
        this, m_rebootButton->icon(), trText("text_reboot_server"),
        trText("text_check_reboot_server"), [this](std::optional<bool> answer) {
            // Only a confirmation reboots; no, and closing the dialog, leave
            // both hosts and every connection as they are.
            if (answer == true) {
                errors::spawnGuarded(m_container.notifier(serverControllerProvider).rebootHosts());
            }
        });
}

// The cards learn how much of them the operator sees: the splitter and the window change it.
bool WorkingView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_lightsScroll->viewport() && event->type() == QEvent::Resize) {
        m_lightCards->setVisibleHeight(m_lightsScroll->viewport()->height());
    }
    return QWidget::eventFilter(watched, event);
}

void WorkingView::setCompactCards(bool compact) {
    m_lightCards->setCompactCards(compact);
    QSettings store;
    settings::cardSize.setValue(store,
                                compact ? QStringLiteral("compact") : QStringLiteral("normal"));
}

void WorkingView::showHosts() {
    ServerController& server = m_container.notifier(serverControllerProvider);
    m_hosts->showHosts(server.isDNSHostAvailable(), server.isDataHostAvailable(),
                       server.getDataHostPort());
}

void WorkingView::showLightCount() {
    const std::int64_t connected =
        m_container.notifier(tallyLightControllerProvider).numberOfConnectedTallyLights();
    m_lights->setTitle(trText("text_tally") + QStringLiteral(": ") + QString::number(connected));
}

}  // namespace app
