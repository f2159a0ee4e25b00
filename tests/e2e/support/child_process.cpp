#include "tests/e2e/support/child_process.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace testing_e2e {

ChildProcess::ChildProcess(const std::string& networkNamespace, const QString& program,
                           const QStringList& arguments, const QProcessEnvironment& environment) {
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setProcessEnvironment(environment);
    QObject::connect(&m_process, &QProcess::readyRead, [this] { readLines(); });
    m_started = std::chrono::steady_clock::now();
    // "ip netns exec" runs the program in place of itself: its PID is the program's.
    m_process.start(QStringLiteral("ip"),
                    QStringList{QStringLiteral("netns"), QStringLiteral("exec"),
                                QString::fromStdString(networkNamespace), program} +
                        arguments);
    m_process.waitForStarted(5000);
}

ChildProcess::~ChildProcess() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

qint64 ChildProcess::sinceStart() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 m_started)
        .count();
}

void ChildProcess::readLines() {
    m_partial += m_process.readAll();
    qsizetype end = 0;
    while ((end = m_partial.indexOf('\n')) >= 0) {
        m_lines.append(QString::fromUtf8(m_partial.left(end)));
        m_times.push_back(sinceStart());
        m_partial.remove(0, end + 1);
    }
}

std::optional<int> ChildProcess::waitForLine(const QString& text, std::chrono::milliseconds timeout,
                                             int from) {
    QElapsedTimer waited;
    waited.start();
    int next = from;
    while (true) {
        for (; next < m_lines.size(); ++next) {
            if (m_lines[next].contains(text)) {
                return next;
            }
        }
        if (waited.elapsed() >= timeout.count()) {
            return std::nullopt;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        readLines();
    }
}

int ChildProcess::count(const QString& text) const {
    int found = 0;
    for (const QString& line : m_lines) {
        found += line.contains(text) ? 1 : 0;
    }
    return found;
}

std::optional<int> ChildProcess::terminate(std::chrono::milliseconds timeout) {
    m_process.terminate();
    if (!m_process.waitForFinished(static_cast<int>(timeout.count()))) {
        return std::nullopt;
    }
    readLines();
    return m_process.exitStatus() == QProcess::NormalExit ? std::optional(m_process.exitCode())
                                                          : std::nullopt;
}

}  // namespace testing_e2e
