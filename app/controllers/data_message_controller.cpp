#include "app/controllers/data_message_controller.h"

#include <exception>
#include <utility>

#include <QLoggingCategory>

#include "app/controllers/forget_light.h"
#include "app/controllers/light_messenger.h"
#include "app/controllers/tally_light_controller.h"
#include "app/providers/global_color_provider.h"
#include "app/providers/server_log_provider.h"
#include "app/providers/server_provider.h"
#include "app/providers/tally_lights_provider.h"
#include "app/utils/message_bodies.h"
#include "app/utils/translation.h"
#include "ordelle/logics/toast_manager.h"

Q_LOGGING_CATEGORY(lcMessages, "tally.messages")

namespace app {

using ordelle::DataMessage;
using ordelle::TallyLight;
using ordelle::TallyProtocols;

const state::Provider<DataMessageController> dataMessageControllerProvider{
    "dataMessageControllerProvider", [](state::Ref& ref) {
        return std::make_unique<DataMessageController>(ref);
    }};

// Reads no other holder here: the server makes the processor while it is being made itself.
DataMessageController::DataMessageController(state::Ref& ref)
    : Service("DataMessageController"), m_ref(ref) {}

Server& DataMessageController::server() {
    return m_ref.notifier(serverProvider);
}

TallyLightController& DataMessageController::controller() {
    return m_ref.notifier(tallyLightControllerProvider);
}

LightMessenger& DataMessageController::messenger() {
    return m_ref.notifier(lightMessengerProvider);
}

TallyLights& DataMessageController::registry() {
    return m_ref.notifier(tallyLightsProvider);
}

void DataMessageController::onMessageReceived(DataMessage message) {
    messenger().inOrder([this, message = std::move(message)] { process(message); });
}

std::int64_t DataMessageController::connectedLightCount() {
    return registry().activeTallyLightCount();
}

void DataMessageController::onLightDisconnected(const std::string& lightId) {
    controller().setDisconnected(lightId);
    m_ref.notifier(serverLogProvider)
        .log(LogType::departure,
             registry().getNickname(lightId) + " " + tr("text_tally_disconnected"));
}

// The toast goes after a while; the log keeps which light was turned away.
void DataMessageController::onConnectionRefused(const std::string& lightId,
                                                std::int64_t maxConnection) {
    const std::string refusal = registry().getNickname(lightId) + ": " +
                                tr("text_err_max_connection_1", {std::to_string(maxConnection)});
    m_ref.notifier(ordelle::toastManagerProvider).longInfoToast(refusal);
    m_ref.notifier(serverLogProvider).log(LogType::error, refusal);
}

// A message whose handling fails for any reason is dropped like any other,
// so one bad message never stops the ones behind it.
void DataMessageController::process(const DataMessage& message) {
    try {
        if (processMessage(message)) {
            m_ref.notifier(serverLogProvider).log(LogType::info, message);
        }
    } catch (const std::exception& failure) {
        qCDebug(lcMessages).noquote() << QString::fromStdString(
            "message dropped: " + toString(message) + ": " + failure.what());
    }
}

bool DataMessageController::processMessage(const DataMessage& message) {
    switch (message.protocol()) {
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
        case TallyProtocols::state:
            return answerWithCurrent(message);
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
    const std::optional<TallyLight> known = registry().getTallyLight(id);
    if (!known && !makeRoomForNewLight(m_ref.container())) {
        m_ref.notifier(ordelle::toastManagerProvider)
            .longInfoToast(
                tr("text_err_max_tally_lights_1", {std::to_string(TallyLights::maxTallyLights)}));
        return false;
    }
    TallyLight light = known.value_or(TallyLight({
        .id = id,
        .nickname = std::to_string(registry().allTallyLightCount()),
        .deviceState = ordelle::DeviceState::connecting,
    }));
    const GlobalColors& colors = m_ref.notifier(globalColorProvider).colors();
    if (colors.previewColor != light.previewColor()) {
        light = light.copyWith({.previewColor = colors.previewColor});
    }
    if (colors.liveColor != light.liveColor()) {
        light = light.copyWith({.liveColor = colors.liveColor});
    }
    messenger().send(id, TallyProtocols::handshake_ack1, handshakeAck1Body(light));
    registry().addTallyLight(id, light);
    return true;
}

void DataMessageController::processHandshakeAck2(const DataMessage& message) {
    const std::string& id = message.id();
    if (!registry().getTallyLight(id)) {
        return;
    }
    registry().confirmTallyLight(id);
    server().confirmLight(id);
    m_ref.notifier(serverLogProvider)
        .log(LogType::highlight, registry().getNickname(id) + " " + tr("text_tally_connected"));
}

// A light's new name is applied, and the light is sent the name stored.
bool DataMessageController::processNickname(const DataMessage& message) {
    if (!registeredOrLogged(message)) {
        return false;
    }
    const std::string& id = message.id();
    registry().setNickname(id, message.body()->at("nickname").get<std::string>());
    messenger().send(id, TallyProtocols::nickname_ack, nicknameBody(registry().getNickname(id)));
    return true;
}

// What a light says of its colours or its state is not applied: it is told
// the server's, under the same type.
bool DataMessageController::answerWithCurrent(const DataMessage& message) {
    const std::optional<TallyLight> light = registeredOrLogged(message);
    if (!light) {
        return false;
    }
    messenger().send(message.id(), message.protocol(), *currentBody(message.protocol(), *light));
    return true;
}

std::optional<TallyLight> DataMessageController::registeredOrLogged(const DataMessage& message) {
    std::optional<TallyLight> light = registry().getTallyLight(message.id());
    if (!light) {
        m_ref.notifier(serverLogProvider).log(LogType::error, message);
    }
    return light;
}

}  // namespace app
