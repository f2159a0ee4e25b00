#include "app/routes/lights_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/providers/global_live_key_set_provider.h"
#include "app/providers/shortcut_provider.h"
#include "app/utils/key_cap_labels.h"
#include "app/widgets/flow_layout.h"
#include "app/widgets/light_dialogs.h"
#include "app/widgets/live_key_field.h"
#include "app/widgets/tally_light_container.h"
#include "app/widgets/tr_text.h"

namespace app {

LightsPanel::LightsPanel(state::Container& container, LightDialogs* dialogs, QWidget* parent)
    : QWidget(parent),
      m_container(container),
      m_dialogs(dialogs),
      m_liveKeys(new LiveKeyField([this] { editLiveShortcut(); })),
      m_flow(new FlowLayout) {
    auto* label = new QLabel(trText("text_shortcut_live") + QStringLiteral(": "));
    auto* liveRow = new QHBoxLayout;
    liveRow->addWidget(label);
    liveRow->addWidget(m_liveKeys);
    liveRow->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(liveRow);
    column->addLayout(m_flow);

    m_liveKeys->setKeyCaps(keyCapLabels(container.read(globalLiveKeySetProvider)));
    m_liveKeySet = container.watch(globalLiveKeySetProvider, [this](const KeySet& keys) {
        m_liveKeys->setKeyCaps(keyCapLabels(keys));
    });
    follow(container.read(tallyLightsProvider));
    m_registry = container.watch(tallyLightsProvider,
                                 [this](const TallyLightList& lights) { follow(lights); });
}

TallyLightContainer* LightsPanel::cardOf(const std::string& id) const {
    const auto found = m_cards.find(id);
    return found != m_cards.end() ? found->second : nullptr;
}

void LightsPanel::follow(const TallyLightList& lights) {
    // The registry's value is the list of active lights, in the order they were first met.
    std::unordered_map<std::string, TallyLightContainer*> gone = std::move(m_cards);
    m_cards.clear();
    int position = 0;
    for (const ordelle::TallyLight& light : lights) {
        const auto kept = gone.find(light.id());
        TallyLightContainer* card = nullptr;
        if (kept != gone.end()) {
            card = kept->second;
            gone.erase(kept);
            card->setTallyLight(light);
            if (m_flow->itemAt(position) == nullptr || m_flow->itemAt(position)->widget() != card) {
                delete m_flow->takeAt(m_flow->indexOf(card));
                m_flow->insertWidget(position, card);
            }
        } else {
            card = new TallyLightContainer(m_container, m_dialogs, light);
            m_flow->insertWidget(position, card);
        }
        m_cards.emplace(light.id(), card);
        ++position;
    }
    for (const auto& [id, card] : gone) {
        delete m_flow->takeAt(m_flow->indexOf(card));
        card->hide();
        card->deleteLater();
    }
}

void LightsPanel::editLiveShortcut() {
    if (m_dialogs == nullptr) {
        return;
    }
    state::Container& container = m_container;
    // Global shortcuts stay silent while the operator types the new one.
    container.notifier(shortcutProvider).startShortcutEditing();
    m_dialogs->editLiveShortcut(
        this, [&container] { container.notifier(shortcutProvider).endShortcutEditing(); });
}

}  // namespace app
