#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace testing_e2e {

// A program run in a network namespace, its output (both streams) kept as
// lines that the test waits for.
class ChildProcess final {
public:
    ChildProcess(const std::string& networkNamespace, const QString& program,
                 const QStringList& arguments, const QProcessEnvironment& environment);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Kills it if it still runs.
    ~ChildProcess();

    // Runs the loop until a line containing the text appears after line
    // `from`, or the time is up. Gives the index of that line.
    std::optional<int> waitForLine(const QString& text, std::chrono::milliseconds timeout,
                                   int from = 0);
    // How many lines containing the text were written so far.
    int count(const QString& text) const;
    int lineCount() const { return static_cast<int>(m_lines.size()); }
    QString line(int index) const { return m_lines.value(index); }
    // Milliseconds from the start to the moment the line was read.
    qint64 timeOf(int line) const { return m_times.at(line); }
    QString output() const { return m_lines.join('\n'); }

    // Sends SIGTERM and waits for the exit; the exit code, or nothing when
    // it did not end in time.
    std::optional<int> terminate(std::chrono::milliseconds timeout);
    qint64 sinceStart() const;

private:
    void readLines();

    QProcess m_process;
    QStringList m_lines;
    std::vector<qint64> m_times;
    QByteArray m_partial;
    std::chrono::steady_clock::time_point m_started;
};

}  // namespace testing_e2e
