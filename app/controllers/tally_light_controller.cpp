#include "app/controllers/tally_light_controller.h"

#include "app/providers/server_lights.h"
#include "app/providers/server_provider.h"
#include "app/providers/tally_lights_provider.h"
#include "app/utils/message_bodies.h"
#include "app/utils/translation.h"
#include "ordelle/logics/toast_manager.h"
#include "ordelle/models/tally_protocol_manager.h"

namespace app {

using ordelle::DeviceState;
using ordelle::Json;
using ordelle::TallyLight;
using ordelle::TallyProtocols;

const state::Provider<TallyLightController> tallyLightControllerProvider{
    "tallyLightControllerProvider", [](state::Ref& ref) {
        return std::make_unique<TallyLightController>(ref);
    }};

namespace {

// The server's questions, answered by the controller of the same container.
class ControllerServerLights final : public ServerLights {
public:
    explicit ControllerServerLights(state::Ref& ref) : m_ref(ref) {}

    void setDisconnected(const std::string& id) override { controller().setDisconnected(id); }
    void makeAllTallyLightsDisconnected() override {
        controller().makeAllTallyLightsDisconnected();
    }
    std::int64_t numberOfConnectedTallyLights() override {
        return controller().numberOfConnectedTallyLights();
    }
    std::string getNickname(const std::string& id) override { return controller().getNickname(id); }

private:
    TallyLightController& controller() { return m_ref.notifier(tallyLightControllerProvider); }

    state::Ref& m_ref;
};

}  // namespace

const state::Provider<ServerLights> serverLightsProvider{
    "serverLightsProvider", [](state::Ref& ref) {
        return std::make_unique<ControllerServerLights>(ref);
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
    m_ref.notifier(ordelle::toastManagerProvider).errorToast(tr("text_err_unreachable_device"));
    return false;
}

// The lights to switch off are taken before any change, so a command works
// on the lights as they were when it began; their "state" messages are queued
// before the one of the light switched on.
void TallyLightController::switchExclusively(const std::string& id, bool on,
                                             DeviceState exclusiveState) {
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
    if (on && checkTallyLightAvailable(id)) {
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

void TallyLightController::setNickname(const std::string& id, const std::string& nickname) {
    if (checkTallyLightAvailable(id)) {
        registry().setNickname(id, nickname);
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

void TallyLightController::addTallyLight(const std::string& id, const TallyLight& light) {
    registry().addTallyLight(id, light);
}

void TallyLightController::confirmTallyLightAvailable(const std::string& id) {
    registry().confirmTallyLight(id);
}

std::optional<TallyLight> TallyLightController::getTallyLight(const std::string& id) {
    return registry().getTallyLight(id);
}

std::string TallyLightController::getNickname(const std::string& id) {
    return registry().getNickname(id);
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

// The message goes through the encoder and back, as a light's would, and
// joins the queue behind everything queued before it. The processor sends the
// light the registry's value when it reaches the message.
void TallyLightController::addMessageToTallyLight(TallyProtocols type, const std::string& id) {
    const std::optional<TallyLight> light = registry().getTallyLight(id);
    if (!light) {
        return;
    }
    Json body;
    switch (type) {
        case TallyProtocols::state:
            body = stateBody(*light);
            break;
        case TallyProtocols::color:
            body = colorBody(*light);
            break;
        case TallyProtocols::nickname:
            body = nicknameBody(light->nickname());
            break;
        default:
            return;
    }
    const QByteArray bytes = ordelle::makeProtocolData(id, type, body).toJsonBytes();
    m_ref.notifier(serverProvider)
        .addDataMessageToStream(
            ordelle::DataMessage::fromBytes(ordelle::DataOrigin::server, bytes));
}

}  // namespace app
