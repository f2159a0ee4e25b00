#include "platform/mdns/linux/qt_avahi_poll.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <sys/time.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include "platform/error_hook/uncaught_error_hook.h"

// Avahi names these types without defining them; they are ours to define.
struct AvahiWatch {
    int fd;
    AvahiWatchEvent wanted;
    AvahiWatchEvent happened;
    AvahiWatchCallback callback;
    void* userdata;
    std::unique_ptr<QSocketNotifier> reader;
    std::unique_ptr<QSocketNotifier> writer;
};

struct AvahiTimeout {
    AvahiTimeout(AvahiTimeoutCallback callback_, void* userdata_)
        : callback(callback_), userdata(userdata_) {}

    AvahiTimeoutCallback callback;
    void* userdata;
    QTimer timer;
};

namespace mdns {
namespace {

void fire(AvahiWatch* watch, AvahiWatchEvent event) {
    watch->happened = event;
    watch->callback(watch, watch->fd, event, watch->userdata);
}

void applyWanted(AvahiWatch* watch) {
    watch->reader->setEnabled((watch->wanted & AVAHI_WATCH_IN) != 0);
    watch->writer->setEnabled((watch->wanted & AVAHI_WATCH_OUT) != 0);
}

AvahiWatch* watchNew(const AvahiPoll*, int fd, AvahiWatchEvent event, AvahiWatchCallback callback,
                     void* userdata) {
    auto* watch = new AvahiWatch{fd,
                                 event,
                                 static_cast<AvahiWatchEvent>(0),
                                 callback,
                                 userdata,
                                 std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read),
                                 std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write)};
    // Avahi may free the watch from inside its callback, so nothing touches
    // it after the callback returns.
    QObject::connect(watch->reader.get(), &QSocketNotifier::activated, watch->reader.get(),
                     [watch] { errors::runGuarded([watch] { fire(watch, AVAHI_WATCH_IN); }); });
    QObject::connect(watch->writer.get(), &QSocketNotifier::activated, watch->writer.get(),
                     [watch] { errors::runGuarded([watch] { fire(watch, AVAHI_WATCH_OUT); }); });
    applyWanted(watch);
    return watch;
}

void watchUpdate(AvahiWatch* watch, AvahiWatchEvent event) {
    watch->wanted = event;
    applyWanted(watch);
}

AvahiWatchEvent watchGetEvents(AvahiWatch* watch) {
    return watch->happened;
}

// Qt allows a notifier or timer to be deleted from its own signal, which is
// where Avahi frees them most of the time.
void watchFree(AvahiWatch* watch) {
    delete watch;
}

void arm(AvahiTimeout* timeout, const struct timeval* tv) {
    if (tv == nullptr) {
        timeout->timer.stop();
        return;
    }
    struct timeval now {};
    gettimeofday(&now, nullptr);
    const long long milliseconds = (static_cast<long long>(tv->tv_sec) - now.tv_sec) * 1000 +
                                   (static_cast<long long>(tv->tv_usec) - now.tv_usec + 999) / 1000;
    timeout->timer.start(std::chrono::milliseconds(std::max(0LL, milliseconds)));
}

AvahiTimeout* timeoutNew(const AvahiPoll*, const struct timeval* tv, AvahiTimeoutCallback callback,
                         void* userdata) {
    auto* timeout = new AvahiTimeout(callback, userdata);
    timeout->timer.setSingleShot(true);
    timeout->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timeout->timer, &QTimer::timeout, &timeout->timer, [timeout] {
        errors::runGuarded([timeout] { timeout->callback(timeout, timeout->userdata); });
    });
    arm(timeout, tv);
    return timeout;
}

void timeoutUpdate(AvahiTimeout* timeout, const struct timeval* tv) {
    arm(timeout, tv);
}

void timeoutFree(AvahiTimeout* timeout) {
    delete timeout;
}

}  // namespace

QtAvahiPoll::QtAvahiPoll() {
    m_api.userdata = this;
    m_api.watch_new = watchNew;
    m_api.watch_update = watchUpdate;
    m_api.watch_get_events = watchGetEvents;
    m_api.watch_free = watchFree;
    m_api.timeout_new = timeoutNew;
    m_api.timeout_update = timeoutUpdate;
    m_api.timeout_free = timeoutFree;
}

}  // namespace mdns
