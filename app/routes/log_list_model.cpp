#include "app/routes/log_list_model.h"

#include <QBrush>
#include <QColor>

namespace app {

// The log never rolls (a full log starts over), so a row keeps its position, and with it its
// background, for as long as it is shown.
void LogListModel::append(const std::vector<LogMessage>& lines) {
    if (lines.empty()) {
        return;
    }
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(lines.size()) - 1);
    m_lines.insert(m_lines.end(), lines.begin(), lines.end());
    endInsertRows();
}

void LogListModel::clear() {
    beginResetModel();
    m_lines.clear();
    endResetModel();
}

int LogListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant LogListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const LogMessage& line = m_lines[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return rowText(line);
        case Qt::ForegroundRole:
            if (line.type() == LogType::error) {
                return QBrush(QColor(0xFFD32F2F));
            }
            if (line.type() == LogType::highlight) {
                return QBrush(QColor(0xFF1976D2));
            }
            if (line.type() == LogType::departure) {
                return QBrush(QColor(0xFFE65100));
            }
            return {};
        case Qt::BackgroundRole:
            return index.row() % 2 == 1 ? QVariant(QBrush(QColor(0xFFEEEEEE))) : QVariant();
        default:
            return {};
    }
}

// A message's line carries its own time stamp; the others are given theirs here, so that the
// operator can tell when a light came, went or was turned away.
QString LogListModel::rowText(const LogMessage& line) {
    QString message = QString::fromStdString(line.message());
    const QString time = QStringLiteral("[") +
                         QString::fromStdString(logTimeStamp(line.msecsSinceEpoch())) +
                         QStringLiteral("] ");
    switch (line.type()) {
        case LogType::error:
            return time + QStringLiteral("\u2757\uFE0F ") + message;
        case LogType::highlight:
            return time + QStringLiteral("\u2705 ") + message;
        case LogType::departure:
            return time + QStringLiteral("\u26D4 ") + message;
        case LogType::info:
            break;
    }
    return message;
}

}  // namespace app
