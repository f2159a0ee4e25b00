#include "app/routes/lights_panel.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/controllers/forget_light.h"
#include "app/controllers/tally_light_controller.h"
#include "app/providers/followed_mixer_inputs_provider.h"
#include "app/providers/global_color_provider.h"
#include "app/providers/global_live_key_set_provider.h"
#include "app/providers/mixers_provider.h"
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
      m_liveKeys(new LiveKeyField),
      m_flow(new FlowLayout),
      m_emptyLine(new QLabel(trText("text_no_lights_yet"))),
      m_registry(container.notifier(tallyLightsProvider)) {
    connect(m_liveKeys, &LiveKeyField::clicked, this, &LightsPanel::editLiveShortcut);
    auto* label = new QLabel(trText("text_shortcut_live") + QStringLiteral(": "));
    auto* liveRow = new QHBoxLayout;
    liveRow->addWidget(label);
    liveRow->addWidget(m_liveKeys);
    liveRow->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(liveRow);
    column->addWidget(m_emptyLine);
    column->addLayout(m_flow);
    fitGrowth();
    m_emptyLine->setWordWrap(true);
    m_emptyLine->setForegroundRole(QPalette::PlaceholderText);

    m_liveKeys->setKeyCaps(keyCapLabels(container.read(globalLiveKeySetProvider)));
    m_liveKeySet = container.watch(globalLiveKeySetProvider, [this](const KeySet& keys) {
        m_liveKeys->setKeyCaps(keyCapLabels(keys));
    });
    for (const std::string& id : m_registry.activeTallyLightIds()) {
        follow(id);
    }
    m_emptyLine->setVisible(m_cards.empty());
    connect(&m_registry, &TallyLights::lightAdded, this, &LightsPanel::follow);
    connect(&m_registry, &TallyLights::lightChanged, this, &LightsPanel::follow);
    connect(&m_registry, &TallyLights::lightRemoved, this, &LightsPanel::dropCard);
}

void LightsPanel::setCompactCards(bool compact) {
    m_compactCards = compact;
    for (const auto& [id, card] : m_cards) {
        card->setCompact(compact);
    }
    fitGrowth();
}

void LightsPanel::setVisibleHeight(int height) {
    if (height != m_visibleHeight) {
        m_visibleHeight = height;
        fitGrowth();
    }
}

// Above the cards stands the live key row; the rest of the visible height is a row's at most.
void LightsPanel::fitGrowth() {
    const int cardHeight = TallyLightContainer::leastSize(m_compactCards).height();
    const int room = m_visibleHeight - m_liveKeys->sizeHint().height() - 2 * layout()->spacing();
    const double fits = m_visibleHeight > 0 ? static_cast<double>(room) / cardHeight
                                            : TallyLightContainer::maxGrowth;
    m_flow->setGrowth(std::clamp(fits, 1.0, TallyLightContainer::maxGrowth));
}

TallyLightContainer* LightsPanel::cardOf(const std::string& id) const {
    const auto found = m_cards.find(id);
    return found != m_cards.end() ? found->second : nullptr;
}

void LightsPanel::follow(const std::string& id) {
    const std::optional<ordelle::TallyLight> light = m_registry.getTallyLight(id);
    if (!light || !ordelle::isActive(light->deviceState())) {
        dropCard(id);
        return;
    }
    if (TallyLightContainer* card = cardOf(id)) {
        card->setTallyLight(*light);
        return;
    }
    auto* card = new TallyLightContainer(*light);
    card->setCompact(m_compactCards);
    listenTo(card);
    m_flow->insertWidget(positionOf(id), card);
    m_cards.emplace(id, card);
    m_emptyLine->hide();
}

void LightsPanel::listenTo(TallyLightContainer* card) {
    TallyLightController& lights = m_container.notifier(tallyLightControllerProvider);
    connect(card, &TallyLightContainer::previewAsked, this,
            [&lights](const std::string& id, bool on) { lights.setPreview(id, on); });
    connect(card, &TallyLightContainer::liveAsked, this,
            [&lights](const std::string& id, bool on) { lights.setLive(id, on); });
    connect(card, &TallyLightContainer::colorEditAsked, this, &LightsPanel::editColor);
    connect(card, &TallyLightContainer::nicknameEditAsked, this, &LightsPanel::editNickname);
    connect(card, &TallyLightContainer::shortcutEditAsked, this, &LightsPanel::editPreviewShortcut);
    connect(card, &TallyLightContainer::forgetAsked, this, &LightsPanel::askToForget);
    connect(card, &TallyLightContainer::followedInputsEditAsked, this,
            &LightsPanel::editFollowedInputs);
}

void LightsPanel::dropCard(const std::string& id) {
    const auto found = m_cards.find(id);
    if (found == m_cards.end()) {
        return;
    }
    TallyLightContainer* card = found->second;
    m_cards.erase(found);
    delete m_flow->takeAt(m_flow->indexOf(card));
    card->hide();
    card->deleteLater();
    m_emptyLine->setVisible(m_cards.empty());
}

// The registry keeps its lights in the order it met them, and a light never moves in it.
int LightsPanel::positionOf(const std::string& id) const {
    int position = 0;
    for (const std::string& other : m_registry.allIdList()) {
        if (other == id) {
            break;
        }
        position += m_cards.contains(other) ? 1 : 0;
    }
    return position;
}

bool LightsPanel::mayOpenDialog(const std::string& id) {
    return m_container.notifier(tallyLightControllerProvider).checkTallyLightAvailable(id) &&
           m_dialogs != nullptr;
}

bool LightsPanel::startEditingInDialog(const std::string& id) {
    if (!mayOpenDialog(id)) {
        return false;
    }
    m_container.notifier(shortcutProvider).startShortcutEditing();
    return true;
}

// The answers reach the container, not the panel or the card: a dialog belongs to the window and
// may answer after the light's card went.
void LightsPanel::editColor(const std::string& id, ColorDialogType type) {
    if (!mayOpenDialog(id)) {
        return;
    }
    const ordelle::TallyLight light = m_registry.getTallyLight(id).value();
    const bool preview = type == ColorDialogType::preview;
    const ordelle::Color initial = preview ? light.previewColor() : light.liveColor();
    const ordelle::Color other = preview ? light.liveColor() : light.previewColor();
    state::Container& container = m_container;
    m_dialogs->pickColor(cardOf(id), type, initial, other,
                         [&container, type](std::optional<ordelle::Color> picked) {
                             if (!picked) {
                                 return;
                             }
                             // The colour of every light, not of this one only.
                             GlobalColor& colors = container.notifier(globalColorProvider);
                             if (type == ColorDialogType::live) {
                                 colors.setColor(*picked, std::nullopt);
                             } else {
                                 colors.setColor(std::nullopt, *picked);
                             }
                         });
}

void LightsPanel::editNickname(const std::string& id) {
    if (!startEditingInDialog(id)) {
        return;
    }
    state::Container& container = m_container;
    m_dialogs->askNickname(
        cardOf(id), m_registry.getNickname(id),
        [&container, id](std::optional<std::string> nickname) {
            container.notifier(shortcutProvider).endShortcutEditing();
            if (nickname) {
                container.notifier(tallyLightControllerProvider).setNickname(id, *nickname);
            }
        });
}

// Any light may follow inputs, also one that is still connecting: following changes nothing in
// the light until it can take commands. The keys wait meanwhile, since Space ticks an input.
void LightsPanel::editFollowedInputs(const std::string& id) {
    if (m_dialogs == nullptr) {
        return;
    }
    m_container.notifier(shortcutProvider).startShortcutEditing();
    state::Container& container = m_container;
    m_dialogs->pickFollowedInputs(
        cardOf(id), m_registry.getNickname(id), inputChoices(id),
        [&container, id](std::optional<FollowedInputs> picked) {
            container.notifier(shortcutProvider).endShortcutEditing();
            if (picked) {
                container.notifier(followedMixerInputsProvider).set(id, std::move(*picked));
            }
        });
}

// Every input each mixer names now, in the mixers' order and each mixer's own; after a mixer's,
// what the light follows of it that the mixer does not name now, so that it can still be unticked.
std::vector<InputChoice> LightsPanel::inputChoices(const std::string& id) {
    const Mixers& mixers = m_container.notifier(mixersProvider);
    const FollowedInputs& followed = m_container.notifier(followedMixerInputsProvider).of(id);
    std::vector<InputChoice> choices;
    for (const MixerConnection& mixer : mixers.connections()) {
        const mixers::MixerInput* input = mixers.input(mixer.id);
        const mixers::MixerSources none;
        const mixers::MixerSources& sources = input != nullptr ? input->sources() : none;
        for (const mixers::MixerSource& source : sources) {
            const MixerInputRef ref{mixer.id, source.key};
            choices.push_back(
                {.input = ref,
                 .mixer = mixerTitle(mixer),
                 .title = source.title.isEmpty() || source.title == source.key
                              ? source.key
                              : source.key + QStringLiteral(" \u00B7 ") + source.title,
                 .followed = std::ranges::find(followed, ref) != followed.end()});
        }
        for (const MixerInputRef& ref : followed) {
            const bool named = std::ranges::any_of(sources, [&](const mixers::MixerSource& source) {
                return source.key == ref.inputKey;
            });
            if (ref.mixerId == mixer.id && !named) {
                choices.push_back({.input = ref,
                                   .mixer = mixerTitle(mixer),
                                   .title = ref.inputKey + QStringLiteral(" (") +
                                            trText("text_input_not_seen") + QLatin1Char(')'),
                                   .followed = true});
            }
        }
    }
    return choices;
}

void LightsPanel::editPreviewShortcut(const std::string& id) {
    if (!startEditingInDialog(id)) {
        return;
    }
    state::Container& container = m_container;
    m_dialogs->editPreviewShortcut(cardOf(id), id, [&container] {
        container.notifier(shortcutProvider).endShortcutEditing();
    });
}

void LightsPanel::askToForget(const std::string& id) {
    if (m_dialogs == nullptr) {
        return;
    }
    state::Container& container = m_container;
    m_dialogs->askToForget(cardOf(id), m_registry.getNickname(id),
                           [&container, id](bool confirmed) {
                               if (confirmed) {
                                   forgetIdleTallyLight(container, id);
                               }
                           });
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
