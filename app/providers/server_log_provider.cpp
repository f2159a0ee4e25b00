#include "app/providers/server_log_provider.h"

#include <cstdio>

#include <QDateTime>

#include "app/providers/tally_lights_provider.h"
#include "app/utils/translation.h"
#include "ordelle/models/tally_protocol.h"

namespace app {

const state::Provider<ServerLog> serverLogProvider{
    "serverLogProvider", [](state::Ref& ref) { return std::make_unique<ServerLog>(ref); },
    state::Lifetime::autoDispose};

// Turning the clock into local date and time is the costly part, and it
// changes once a second: the text up to the seconds is kept for that second.
std::string logTimeStamp(std::int64_t msecsSinceEpoch) {
    static std::int64_t cachedSecond = -1;
    static std::string cachedText;
    const std::int64_t second = msecsSinceEpoch / 1000;
    if (second != cachedSecond) {
        const QDateTime local = QDateTime::fromSecsSinceEpoch(second);
        const QDate date = local.date();
        const QTime time = local.time();
        char text[40];
        std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(),
                      date.day(), time.hour(), time.minute(), time.second());
        cachedText = text;
        cachedSecond = second;
    }
    char milliseconds[8];
    std::snprintf(milliseconds, sizeof milliseconds, ".%03d",
                  static_cast<int>(msecsSinceEpoch % 1000));
    return cachedText + milliseconds;
}

ServerLog::ServerLog(state::Ref& ref, const Clock& clock)
    : Notifier(LogLines()), m_ref(ref), m_clock(clock) {}

void ServerLog::log(LogType type, const ordelle::DataMessage& dataMessage) {
    const std::string direction = app::tr(
        dataMessage.origin() == ordelle::DataOrigin::server ? "text_sent" : "text_received");
    const std::string nickname = m_ref.notifier(tallyLightsProvider).getNickname(dataMessage.id());
    const std::string description =
        app::tr(ordelle::traitsOf(dataMessage.protocol()).descriptionKey);
    log(type, "[" + direction + " " + logTimeStamp(m_clock.msecsSinceEpoch()) + "] " + nickname +
                  " " + description);
}

// A full log starts over with the new line rather than rolling.
void ServerLog::log(LogType type, std::string message) {
    if (state().size() >= maxLines) {
        clear();
    }
    LogMessage line(type, std::move(message), m_clock.msecsSinceEpoch());
    setState(state().pushedBack(line));
    emit lineAdded(line);
}

void ServerLog::clear() {
    setState(LogLines());
    emit cleared();
}

}  // namespace app
