#pragma once

#include <string>
#include <unordered_map>

#include <QWidget>

#include "app/providers/tally_lights_provider.h"
#include "app/widgets/light_dialogs.h"
#include "platform/state/container.h"

class QLabel;

namespace app {

class FlowLayout;
class LiveKeyField;
class TallyLightContainer;

// The content of the lights panel: the global live shortcut, then one card per active light
// in the registry's order, flowing in rows. Each light keeps its card while it stays active:
// the registry says which light changed, and only that light's card is touched (updated,
// added or removed); no other card is walked. The panel carries out what the cards ask for:
// commands go to the controller, dialogs open through the light dialogs.
class LightsPanel final : public QWidget {
public:
    LightsPanel(state::Container& container, LightDialogs* dialogs, QWidget* parent = nullptr);

    LiveKeyField* liveKeyField() const { return m_liveKeys; }
    // The card of the light, if it is shown.
    TallyLightContainer* cardOf(const std::string& id) const;
    int cardCount() const { return static_cast<int>(m_cards.size()); }
    // Every card, and every card made later, in the compact size or the normal one.
    void setCompactCards(bool compact);
    // The height of the view the panel scrolls in: the cards grow to fill their rows, but no
    // taller than lets a whole row be seen there.
    void setVisibleHeight(int height);
    bool hasCompactCards() const { return m_compactCards; }
    // The line that says no light is connected yet, shown while there is no card.
    QLabel* emptyLine() const { return m_emptyLine; }

private:
    void follow(const std::string& id);
    void dropCard(const std::string& id);
    // Where the light's card goes among the cards shown: after those of the active lights the
    // registry met before it.
    int positionOf(const std::string& id) const;
    void editLiveShortcut();
    void fitGrowth();
    void listenTo(TallyLightContainer* card);
    std::vector<InputChoice> inputChoices(const std::string& id);
    // Whether a dialog of the light may open: the light takes commands (else the controller
    // tells the operator) and there are dialogs.
    bool mayOpenDialog(const std::string& id);
    // The same, and global shortcuts go silent until the dialog's answer, so that the
    // operator's typing cuts no camera.
    bool startEditingInDialog(const std::string& id);
    void editColor(const std::string& id, ColorDialogType type);
    void editNickname(const std::string& id);
    void editFollowedInputs(const std::string& id);
    void editPreviewShortcut(const std::string& id);
    void askToForget(const std::string& id);

    state::Container& m_container;
    LightDialogs* m_dialogs;
    LiveKeyField* m_liveKeys;
    FlowLayout* m_flow;
    QLabel* m_emptyLine;
    TallyLights& m_registry;
    std::unordered_map<std::string, TallyLightContainer*> m_cards;
    bool m_compactCards = false;
    int m_visibleHeight = 0;
    state::Subscription m_liveKeySet;
};

}  // namespace app
