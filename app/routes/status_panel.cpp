#include "app/routes/status_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/utils/localisation.h"
#include "app/utils/settings.h"
#include "app/widgets/control_focus.h"
#include "app/widgets/flow_layout.h"
#include "app/widgets/host_indicator.h"
#include "app/widgets/qr_code_view.h"
#include "app/widgets/theme.h"
#include "app/widgets/tr_text.h"

namespace app {

StatusPanel::StatusPanel(const connectivity::ConnectivityWatchFactory& watch, InterfaceLister list,
                         Localisation* localisation, QWidget* parent)
    : QWidget(parent),
      m_dnsHost(new HostIndicator),
      m_dataHost(new HostIndicator),
      m_maxConnection(new QSpinBox),
      m_ipList(new ServerIpList(watch, std::move(list))),
      m_boxWritesMark(new QLabel(QStringLiteral("\u26A0 ") + trText("text_box_writes_failing"))),
      m_pageAddress(new QLabel),
      m_pageCodeButton(new QToolButton),
      m_pageCode(new QrCodeView) {
    auto* hosts = new QWidget;
    auto* hostFlow = new FlowLayout(hosts, 24);
    hostFlow->insertWidget(0, m_dnsHost);
    hostFlow->insertWidget(1, m_dataHost);

    // The limit takes effect at the next handshake: the data host reads it there.
    m_maxConnection->setRange(1, 1000);
    m_maxConnection->setValue(static_cast<int>(settings::maxConnection.value()));
    m_maxConnection->setToolTip(trText("text_tp_max_connection"));
    // A typed limit counts once it is confirmed (Enter, or the focus leaving), so that typing 12
    // does not pass through 1; then the keys go back to the lights.
    m_maxConnection->setKeyboardTracking(false);
    takeFocusOnlyWhenClicked(m_maxConnection);
    connect(m_maxConnection, &QSpinBox::valueChanged, this, [this](int limit) {
        QSettings store;
        settings::maxConnection.setValue(store, limit);
        m_maxConnection->clearFocus();
    });
    connect(m_maxConnection, &QSpinBox::editingFinished, m_maxConnection, &QWidget::clearFocus);
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(new QLabel(trText("text_max_connection") + QStringLiteral(": ")));
    limitRow->addWidget(m_maxConnection);
    if (localisation != nullptr) {
        // Each language by its own name, so that an operator lost in the other one finds it.
        m_language = new QComboBox;
        m_language->addItem(QStringLiteral("한국어"), QStringLiteral("ko"));
        m_language->addItem(QStringLiteral("English"), QStringLiteral("en"));
        m_language->setCurrentIndex(
            m_language->findData(QString::fromStdString(localisation->language())));
        takeFocusOnlyWhenClicked(m_language);
        connect(m_language, &QComboBox::activated, this, [this, localisation](int index) {
            m_language->clearFocus();
            localisation->setLanguage(m_language->itemData(index).toString().toStdString());
        });
        limitRow->addSpacing(24);
        limitRow->addWidget(new QLabel(trText("text_language") + QStringLiteral(": ")));
        limitRow->addWidget(m_language);
    }
    limitRow->addStretch();

    QPalette markPalette = m_boxWritesMark->palette();
    markPalette.setColor(QPalette::WindowText, theme::errorText());
    m_boxWritesMark->setPalette(markPalette);
    m_boxWritesMark->setWordWrap(true);
    m_boxWritesMark->hide();

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(hosts);
    m_column->addWidget(m_boxWritesMark);
    m_column->addLayout(limitRow);
    m_column->addWidget(m_ipList);
    m_pageAddress->setTextFormat(Qt::PlainText);
    m_pageAddress->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pageAddress->setToolTip(trText("text_tp_tally_page"));
    // The code is large enough for a phone's camera only when it is asked for, so that the
    // status stays one line taller, not a hundred pixels.
    m_pageCodeButton->setText(trText("text_qr_code"));
    m_pageCodeButton->setToolTip(trText("text_tp_qr_code"));
    m_pageCodeButton->setCheckable(true);
    takeFocusOnlyWhenClicked(m_pageCodeButton);
    connect(m_pageCodeButton, &QToolButton::toggled, this, [this] {
        m_pageCodeButton->clearFocus();
        showPageAddress();
    });
    auto* pageRow = new QHBoxLayout;
    pageRow->addWidget(m_pageAddress);
    pageRow->addWidget(m_pageCodeButton);
    pageRow->addStretch();
    m_column->addLayout(pageRow);
    m_column->addWidget(m_pageCode, 0, Qt::AlignLeft);
    connect(m_ipList, &ServerIpList::entriesChanged, this, &StatusPanel::showPageAddress);
    showPageAddress();
    showHosts(false, false, 0);
}

void StatusPanel::showHosts(bool dnsHostUp, bool dataHostUp, int dataHostPort) {
    const std::tuple hosts{dnsHostUp, dataHostUp, dataHostPort};
    if (m_shownHosts == hosts) {
        return;
    }
    m_shownHosts = hosts;
    m_dnsHost->setHost(dnsHostUp, QStringLiteral("Server Finder"));
    m_dataHost->setHost(dataHostUp, QStringLiteral("Data Broker (Port: %1)").arg(dataHostPort));
}

void StatusPanel::showPageAddress() {
    const std::vector<std::string>& entries = m_ipList->entries();
    const bool shown = settings::webEnabled.value() && !entries.empty();
    m_pageAddress->setVisible(shown);
    m_pageCodeButton->setVisible(shown);
    m_pageCode->setVisible(shown && m_pageCodeButton->isChecked());
    if (!shown) {
        return;
    }
    // An entry reads "<interface>: <address>".
    const QString entry = QString::fromStdString(entries.front());
    const QString url = QStringLiteral("http://%1:%2/")
                            .arg(entry.section(QStringLiteral(": "), -1))
                            .arg(settings::webPort.value());
    m_pageAddress->setText(trText("text_tally_page") + QStringLiteral(": ") + url);
    m_pageCode->setText(url.toUtf8());
}

void StatusPanel::addSection(QWidget* section) {
    m_column->addWidget(section);
}

void StatusPanel::showBoxWrites(const BoxWrites& writes) {
    m_boxWritesMark->setVisible(writes.isFailing());
    m_boxWritesMark->setToolTip(QString::fromStdString(writes.failure.value_or(std::string())));
}

}  // namespace app
