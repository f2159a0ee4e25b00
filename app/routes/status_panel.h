#pragma once

#include <optional>
#include <tuple>

#include <QWidget>

#include "app/models/box_writes.h"
#include "app/widgets/server_ip_list.h"

class QComboBox;
class QLabel;
class QSpinBox;
class QToolButton;
class QVBoxLayout;

namespace app {

class HostIndicator;
class QrCodeView;
class Localisation;

// The content of the status panel: both hosts, whether what the server remembers reaches the
// disk, the connection limit and the machine's addresses.
class StatusPanel final : public QWidget {
public:
    StatusPanel(const connectivity::ConnectivityWatchFactory& watch, InterfaceLister list,
                Localisation* localisation, QWidget* parent = nullptr);

    // Shows whether the hosts are up, as the server reports them now. The server reports them on
    // every change of its state, which is every message from a light: what is shown already is
    // left alone.
    void showHosts(bool dnsHostUp, bool dataHostUp, int dataHostPort);
    // Adds a section under the machine's addresses (the mixers').
    void addSection(QWidget* section);
    // Marks that what the server remembers is not reaching the disk, for as long as writes fail.
    void showBoxWrites(const BoxWrites& writes);

    HostIndicator* dnsHost() const { return m_dnsHost; }
    HostIndicator* dataHost() const { return m_dataHost; }
    QSpinBox* maxConnection() const { return m_maxConnection; }
    // None without a localisation.
    QComboBox* language() const { return m_language; }
    ServerIpList* ipList() const { return m_ipList; }
    QLabel* boxWritesMark() const { return m_boxWritesMark; }
    // The tally page's address and its QR code; hidden while the pages are off or the machine
    // has no address.
    QLabel* pageAddress() const { return m_pageAddress; }
    QToolButton* pageCodeButton() const { return m_pageCodeButton; }
    QrCodeView* pageCode() const { return m_pageCode; }

private:
    // The page's address on the first of the machine's addresses.
    void showPageAddress();

    HostIndicator* m_dnsHost;
    HostIndicator* m_dataHost;
    QSpinBox* m_maxConnection;
    QComboBox* m_language = nullptr;
    ServerIpList* m_ipList;
    QLabel* m_boxWritesMark;
    QLabel* m_pageAddress;
    QToolButton* m_pageCodeButton;
    QrCodeView* m_pageCode;
    QVBoxLayout* m_column;
    std::optional<std::tuple<bool, bool, int>> m_shownHosts;
};

}  // namespace app
