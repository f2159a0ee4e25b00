#pragma once

#include <QString>
#include <QStringList>
#include <QtMessageHandler>

namespace testing_support {

// Collects what the program writes to the debug output while it is alive.
class CapturedMessages final {
public:
    CapturedMessages();
    CapturedMessages(const CapturedMessages&) = delete;
    CapturedMessages& operator=(const CapturedMessages&) = delete;
    ~CapturedMessages();

    const QStringList& lines() const { return m_lines; }
    // The lines that begin with the prefix.
    QStringList startingWith(const QString& prefix) const;
    void clear() { m_lines.clear(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QStringList m_lines;
    QtMessageHandler m_previous;
};

}  // namespace testing_support
