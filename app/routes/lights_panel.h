#pragma once

#include <string>
#include <unordered_map>

#include <QWidget>

#include "app/providers/tally_lights_provider.h"
#include "platform/state/container.h"

namespace app {

class FlowLayout;
class LightDialogs;
class LiveKeyField;
class TallyLightContainer;

// The content of the lights panel: the global live shortcut, then one card per active light
// in the registry's order, flowing in rows. Each light keeps its card while it stays active:
// a change of the registry updates the cards of the lights that changed, adds the cards of
// lights that came and removes those of lights that went; nothing else is rebuilt.
class LightsPanel final : public QWidget {
public:
    LightsPanel(state::Container& container, LightDialogs* dialogs, QWidget* parent = nullptr);

    LiveKeyField* liveKeyField() const { return m_liveKeys; }
    // The card of the light, if it is shown.
    TallyLightContainer* cardOf(const std::string& id) const;
    int cardCount() const { return static_cast<int>(m_cards.size()); }

private:
    void follow(const TallyLightList& lights);
    void editLiveShortcut();

    state::Container& m_container;
    LightDialogs* m_dialogs;
    LiveKeyField* m_liveKeys;
    FlowLayout* m_flow;
    std::unordered_map<std::string, TallyLightContainer*> m_cards;
    state::Subscription m_registry;
    state::Subscription m_liveKeySet;
};

}  // namespace app
