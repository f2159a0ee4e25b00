#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "app/utils/server_ip_entries.h"
#include "platform/connectivity/connectivity_watch.h"

class QLabel;

namespace app {

class FlowLayout;

// The machine's IPv4 addresses as chips, so that the operator can read off where the lights
// reach the server. Listed afresh when shown and on every change of connectivity.
class ServerIpList final : public QWidget {
    Q_OBJECT

public:
    ServerIpList(const connectivity::ConnectivityWatchFactory& watch, InterfaceLister list,
                 QWidget* parent = nullptr);
    ~ServerIpList() override;

    const std::vector<std::string>& entries() const { return m_entries; }
    // The label, or the sentence that no address was found.
    QLabel* label() const { return m_label; }

signals:
    // The addresses shown changed.
    void entriesChanged();

private:
    void refresh();

    InterfaceLister m_list;
    QLabel* m_label;
    FlowLayout* m_flow;
    std::vector<QWidget*> m_chips;
    std::vector<std::string> m_entries;
    std::unique_ptr<connectivity::ConnectivityWatch> m_watch;
};

}  // namespace app
