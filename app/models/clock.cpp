#include "app/models/clock.h"

#include <QDateTime>

namespace app {
namespace {

class SystemClock final : public Clock {
public:
    std::chrono::steady_clock::time_point now() const override {
        return std::chrono::steady_clock::now();
    }
    std::int64_t msecsSinceEpoch() const override { return QDateTime::currentMSecsSinceEpoch(); }
};

}  // namespace

const Clock& systemClock() {
    static const SystemClock clock;
    return clock;
}

}  // namespace app
