#pragma once

#include <string>
#include <unordered_set>

#include <QByteArray>
#include <QObject>

#include "app/providers/tally_lights_provider.h"

namespace app::web {

// The registry's changes as the tally pages hear them, each message encoded once for every page:
// a light that is active, or changed while active, is {"type":"light","light":L}; a light that is
// no longer active, or is forgotten, is {"type":"gone","id":...}, once.
class LightFeed final : public QObject {
    Q_OBJECT

public:
    explicit LightFeed(TallyLights& registry);

    // {"type":"snapshot","lights":[L, ...]}: every active light, in the order they were met.
    QByteArray snapshot() const;

signals:
    void changed(const QByteArray& message);

private:
    void follow(const std::string& id);
    void forget(const std::string& id);

    TallyLights& m_registry;
    // The lights the pages were told of as active, so that each hears of its going once.
    std::unordered_set<std::string> m_shown;
};

}  // namespace app::web
