#pragma once

#include <vector>

#include <QAbstractListModel>

#include "app/providers/server_log_provider.h"

namespace app {

// The server log as rows: errors in red with a warning sign, highlights in blue with a check
// mark, other lines in the default colour; every second row on a light grey background.
class LogListModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // New lines at the end, as rows inserted: the rows above stay as they are.
    void append(const std::vector<LogMessage>& lines);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The row's text as shown.
    static QString rowText(const LogMessage& line);

private:
    std::vector<LogMessage> m_lines;
};

}  // namespace app
