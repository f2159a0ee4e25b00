#include "app/controllers/tally_light_controller.h"

#include "app/controllers/light_messenger.h"
#include "app/providers/tally_lights_provider.h"
#include "app/utils/sendable_text.h"
#include "app/utils/translation.h"
#include "ordelle/logics/toast_manager.h"

namespace app {

using ordelle::DeviceState;
using ordelle::TallyLight;
using ordelle::TallyProtocols;

const state::Provider<TallyLightController> tallyLightControllerProvider{
    "tallyLightControllerProvider", [](state::Ref& ref) {
        return std::make_unique<TallyLightController>(ref);
    }};

TallyLightController::TallyLightController(state::Ref& ref)
    : Service("TallyLightController"), m_ref(ref) {}

TallyLights& TallyLightController::registry() {
    return m_ref.notifier(tallyLightsProvider);
}

bool TallyLightController::checkTallyLightAvailable(const std::string& id) {
    const std::optional<TallyLight> light = registry().getTallyLight(id);
    if (light && ordelle::isAvailable(light->deviceState())) {
        return true;
    }
    // Named: with many cards, the operator must see which click went nowhere.
    m_ref.notifier(ordelle::toastManagerProvider)
        .errorToast(registry().getNickname(id) + ": " + tr("text_err_unreachable_device"));
    return false;
}

// The lights to switch off are taken before any change, so a command works
// on the lights as they were when it began; their "state" messages are queued
// before the one of the light switched on.
void TallyLightController::switchExclusively(const std::string& id, bool on,
                                             DeviceState exclusiveState) {
    // The target is checked first: a stray click on a light that cannot take commands (one still
    // connecting) must not take the light on air, or on preview, away.
    if (on && !checkTallyLightAvailable(id)) {
        return;
    }
    const bool live = exclusiveState == DeviceState::live;
    std::vector<std::string> others =
        live ? registry().liveTallyLightIds() : registry().previewTallyLightIds();
    if (on) {
        std::erase(others, id);
    }
    const auto set = live ? &TallyLights::setLive : &TallyLights::setPreview;
    for (const std::string& other : others) {
        if (checkTallyLightAvailable(other)) {
            (registry().*set)(other, false);
            addMessageToTallyLight(TallyProtocols::state, other);
        }
    }
    if (on) {
        (registry().*set)(id, true);
        addMessageToTallyLight(TallyProtocols::state, id);
    }
}

void TallyLightController::setLive(const std::string& id, bool on) {
    switchExclusively(id, on, DeviceState::live);
}

void TallyLightController::setPreview(const std::string& id, bool on) {
    switchExclusively(id, on, DeviceState::preview);
}

void TallyLightController::findPreviewAndMakeItLive() {
    const std::vector<std::string> live = registry().liveTallyLightIds();
    const std::vector<std::string> preview = registry().previewTallyLightIds();
    if (preview.empty()) {
        return;
    }
    for (const std::string& id : live) {
        if (checkTallyLightAvailable(id)) {
            registry().setInactive(id);
            addMessageToTallyLight(TallyProtocols::state, id);
        }
    }
    for (const std::string& id : preview) {
        if (checkTallyLightAvailable(id)) {
            registry().setLive(id, true);
            addMessageToTallyLight(TallyProtocols::state, id);
        }
    }
}

void TallyLightController::followMixer(const std::string& id, DeviceState state) {
    const std::optional<TallyLight> light = registry().getTallyLight(id);
    if (!light || !ordelle::isAvailable(light->deviceState()) || light->deviceState() == state) {
        return;
    }
    if (state == DeviceState::live) {
        registry().setLive(id, true);
    } else if (state == DeviceState::preview) {
        registry().setPreview(id, true);
    } else {
        registry().setInactive(id);
    }
    addMessageToTallyLight(TallyProtocols::state, id);
}

void TallyLightController::applyToAvailableActiveLights(TallyProtocols message,
                                                        void (TallyLights::*set)(const std::string&,
                                                                                 std::int64_t),
                                                        std::int64_t value) {
    for (const std::string& id : registry().activeTallyLightIds()) {
        if (checkTallyLightAvailable(id)) {
            (registry().*set)(id, value);
            addMessageToTallyLight(message, id);
        }
    }
}

void TallyLightController::setLiveColor(std::int64_t value) {
    applyToAvailableActiveLights(TallyProtocols::color, &TallyLights::setLiveColor, value);
}

void TallyLightController::setPreviewColor(std::int64_t value) {
    applyToAvailableActiveLights(TallyProtocols::color, &TallyLights::setPreviewColor, value);
}

// The registry keeps the name as the light will show it: a character the lights cannot take
// becomes the question mark the light receives, so the operator never sees a name the light
// does not have.
void TallyLightController::setNickname(const std::string& id, const std::string& nickname) {
    if (checkTallyLightAvailable(id)) {
        registry().setNickname(id, sendableText(nickname));
        addMessageToTallyLight(TallyProtocols::nickname, id);
    }
}

// A light whose connection ended in the middle of its handshake is gone as
// much as any other: kept connecting, it would count as connected for ever
// and could lock itself and every new light out at the connection limit.
// That is no operator's mistake, so it gets no unreachable toast.
void TallyLightController::setDisconnected(const std::string& id) {
    const std::optional<TallyLight> light = registry().getTallyLight(id);
    const bool connecting = light && light->deviceState() == DeviceState::connecting;
    if (connecting || checkTallyLightAvailable(id)) {
        registry().setDisconnected(id);
    }
}

void TallyLightController::makeAllTallyLightsDisconnected() {
    registry().makeAllTallyLightsDisconnected();
}

std::vector<std::string> TallyLightController::getActiveTallyLightIds() {
    return registry().activeTallyLightIds();
}

std::int64_t TallyLightController::numberOfConnectedTallyLights() {
    return registry().activeTallyLightCount();
}

std::int64_t TallyLightController::getAllTallyLightCount() {
    return registry().allTallyLightCount();
}

// The messenger builds the message when it sends it, from the registry's record then.
void TallyLightController::addMessageToTallyLight(TallyProtocols type, const std::string& id) {
    m_ref.notifier(lightMessengerProvider).sendCurrent(type, id);
}

}  // namespace app
