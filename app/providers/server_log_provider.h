#pragma once

#include <cstdint>
#include <string>

#include <QObject>

#include "app/models/clock.h"
#include "app/models/log_message.h"
#include "ordelle/models/data_message.h"
#include "platform/state/container.h"
#include "platform/state/persistent_queue.h"

namespace app {

using LogLines = state::PersistentQueue<LogMessage>;

// The operator's short history of the traffic: at most 100 lines, oldest
// first. It lives only while something watches it (the log panel). Besides
// its value, it says what changed: lineAdded for each new line at the end,
// cleared when it empties (the operator's clear, or a full log starting over).
class ServerLog final : public QObject, public state::Notifier<LogLines> {
    Q_OBJECT

public:
    static constexpr std::size_t maxLines = 100;

    // The clock gives the lines their time stamps.
    explicit ServerLog(state::Ref& ref, const Clock& clock = systemClock());

    // Adds the line built from a message: direction, time stamp, the light's
    // nickname and the description of the message's type.
    void log(LogType type, const ordelle::DataMessage& dataMessage);
    // Adds the line as given, stamped with the time.
    void log(LogType type, std::string message);
    void clear();

signals:
    void lineAdded(const app::LogMessage& line);
    void cleared();

private:
    state::Ref& m_ref;
    const Clock& m_clock;
};

// The time stamp of a log line for a moment in milliseconds since the epoch:
// 2025-03-07 09:05:02.045, local time.
std::string logTimeStamp(std::int64_t msecsSinceEpoch);

extern const state::Provider<ServerLog> serverLogProvider;

}  // namespace app
