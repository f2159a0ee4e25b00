#include "app/controllers/data_message_controller.h"

#include <exception>

#include <QLoggingCategory>

#include "app/controllers/forget_light.h"
#include "app/controllers/tally_light_controller.h"
#include "app/providers/global_color_provider.h"
#include "app/providers/server_log_provider.h"
#include "app/providers/server_provider.h"
#include "app/providers/tally_lights_provider.h"
#include "app/utils/message_bodies.h"
#include "app/utils/translation.h"
#include "ordelle/logics/toast_manager.h"
#include "ordelle/models/tally_protocol_manager.h"

Q_LOGGING_CATEGORY(lcMessages, "tally.messages")

namespace app {

using ordelle::DataMessage;
using ordelle::DataOrigin;
using ordelle::TallyLight;
using ordelle::TallyProtocols;

const state::Provider<DataMessageController> dataMessageControllerProvider{
    "dataMessageControllerProvider", [](state::Ref& ref) {
        return std::make_unique<DataMessageController>(ref);
    }};

DataMessageController::DataMessageController(state::Ref& ref)
    : Service("DataMessageController"), m_ref(ref) {
    // Called for every later change of the server's value, not for the queue
    // found now. The queue is read as it is when the change is delivered:
    // changes made while another is being delivered arrive later, and by then
    // the queue may already be further along.
    m_queue = ref.listen(serverProvider,
                         [this](const state::AsyncValue<ServerState>&,
                                const state::AsyncValue<ServerState>&) { processFirstMessage(); });
}

Server& DataMessageController::server() {
    return m_ref.notifier(serverProvider);
}

TallyLightController& DataMessageController::controller() {
    return m_ref.notifier(tallyLightControllerProvider);
}

// A message whose handling fails for any reason is dropped like any other,
// so one bad message never stops the ones behind it.
void DataMessageController::processFirstMessage() {
    const state::AsyncValue<ServerState>& current = server().state();
    if (!current.hasValue() || current.value().messages().empty()) {
        return;
    }
    const DataMessage message = current.value().messages().front();
    try {
        if (processMessage(message) && message.origin() == DataOrigin::client) {
            m_ref.notifier(serverLogProvider).log(LogType::info, message);
        }
    } catch (const std::exception& failure) {
        qCDebug(lcMessages).noquote() << QString::fromStdString(
            "message dropped: " + toString(message) + ": " + failure.what());
    }
    server().removeFirstDataMessage();
}

bool DataMessageController::processMessage(const DataMessage& message) {
    switch (ordelle::getByType(message.type())) {
        case TallyProtocols::handshake:
            return processHandshake(message);
        case TallyProtocols::handshake_ack2:
            processHandshakeAck2(message);
            return true;
        case TallyProtocols::pong:
            server().updatePongTime(message.id());
            return false;
        case TallyProtocols::nickname:
            return processNickname(message);
        case TallyProtocols::color:
            return processColor(message);
        case TallyProtocols::state:
            return processState(message);
        case TallyProtocols::handshake_ack1:
        case TallyProtocols::nickname_ack:
        case TallyProtocols::color_ack:
        case TallyProtocols::state_ack:
            return true;
        case TallyProtocols::ping:
        case TallyProtocols::unknown:
            return false;
    }
    return false;
}

// A light met for the first time is registered as connecting, named after
// the number of lights met before it; a known one keeps its record. Every
// handshake gives the light the global colours. A full registry makes room by
// forgetting the light it needs least; a new light is refused, with no answer,
// only when every light it holds is active. The operator is told the limit.
bool DataMessageController::processHandshake(const DataMessage& message) {
    const std::string& id = message.id();
    const std::optional<TallyLight> known = controller().getTallyLight(id);
    if (!known && !makeRoomForNewLight(m_ref.container())) {
        m_ref.notifier(ordelle::toastManagerProvider)
            .longInfoToast(
                tr("text_err_max_tally_lights_1", {std::to_string(TallyLights::maxTallyLights)}));
        return false;
    }
    TallyLight light = known.value_or(TallyLight({
        .id = id,
        .nickname = std::to_string(controller().getAllTallyLightCount()),
        .deviceState = ordelle::DeviceState::connecting,
    }));
    const GlobalColors& colors = m_ref.notifier(globalColorProvider).colors();
    if (colors.previewColor != light.previewColor()) {
        light = light.copyWith({.previewColor = colors.previewColor});
    }
    if (colors.liveColor != light.liveColor()) {
        light = light.copyWith({.liveColor = colors.liveColor});
    }
    send(id, TallyProtocols::handshake_ack1, handshakeAck1Body(light));
    controller().addTallyLight(id, light);
    return true;
}

void DataMessageController::processHandshakeAck2(const DataMessage& message) {
    const std::string& id = message.id();
    if (!controller().getTallyLight(id)) {
        return;
    }
    controller().confirmTallyLightAvailable(id);
    server().confirmLight(id);
    m_ref.notifier(serverLogProvider)
        .log(LogType::highlight, controller().getNickname(id) + " " + tr("text_tally_connected"));
}

// A light's new name is applied; the controller's own rename was applied
// already and is applied again. Either way the light is sent the name stored.
bool DataMessageController::processNickname(const DataMessage& message) {
    if (!registeredOrLogged(message)) {
        return false;
    }
    const std::string& id = message.id();
    TallyLights& registry = m_ref.notifier(tallyLightsProvider);
    registry.setNickname(id, message.body()->at("nickname").get<std::string>());
    send(id,
         message.origin() == DataOrigin::server ? TallyProtocols::nickname
                                                : TallyProtocols::nickname_ack,
         nicknameBody(registry.getNickname(id)));
    return true;
}

// What a light says of its colours or its state is not applied: it is told
// the server's.
bool DataMessageController::processColor(const DataMessage& message) {
    const std::optional<TallyLight> light = registeredOrLogged(message);
    if (!light) {
        return false;
    }
    send(message.id(), TallyProtocols::color, colorBody(*light));
    return true;
}

bool DataMessageController::processState(const DataMessage& message) {
    const std::optional<TallyLight> light = registeredOrLogged(message);
    if (!light) {
        return false;
    }
    send(message.id(), TallyProtocols::state, stateBody(*light));
    return true;
}

std::optional<TallyLight> DataMessageController::registeredOrLogged(const DataMessage& message) {
    std::optional<TallyLight> light = controller().getTallyLight(message.id());
    if (!light) {
        m_ref.notifier(serverLogProvider).log(LogType::error, message);
    }
    return light;
}

void DataMessageController::send(const std::string& id, TallyProtocols type,
                                 const ordelle::Json& body) {
    server().sendMessageToClient(id, ordelle::makeProtocolData(id, type, body).toJsonBytes());
}

}  // namespace app
