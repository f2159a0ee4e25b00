#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include <QObject>

#include "app/providers/tally_lights_provider.h"
#include "app/web/light_changes.h"

namespace app::web {

// The registry's changes as the tally pages hear them. The changes of one turn of the event loop
// (a mixer's cut changes many lights at once) travel together, each light encoded once for every
// page: two hundred pages hearing a hundred lights change is then two hundred sends, not twenty
// thousand. The lights active when the feed begins are its first changes.
class LightFeed final : public QObject {
    Q_OBJECT

public:
    explicit LightFeed(TallyLights& registry);

signals:
    void changed(const app::web::LightChanges& changes);

private:
    void mark(const std::string& id);
    void flush();

    TallyLights& m_registry;
    // The lights the pages were shown as active, so that each hears of its going once.
    std::unordered_set<std::string> m_shown;
    // The lights that changed in this turn, in the order they changed.
    std::vector<std::string> m_pending;
    std::unordered_set<std::string> m_pendingIds;
};

}  // namespace app::web
