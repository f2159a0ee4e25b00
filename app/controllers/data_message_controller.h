#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/providers/data_host_events.h"
#include "ordelle/models/data_message.h"
#include "ordelle/models/tally_light.h"
#include "ordelle/models/tally_protocol.h"
#include "platform/state/container.h"

namespace app {

class LightMessenger;
class Server;
class TallyLightController;
class TallyLights;

// The message processor: the data host hands it each message of a light as the message
// arrives, and it acts on it completely, in the light messenger's order: a message that comes
// while another is in hand (a reaction to a change may cause one) runs right after it.
class DataMessageController final : public state::Service, public DataHostEvents {
public:
    explicit DataMessageController(state::Ref& ref);

    void onMessageReceived(ordelle::DataMessage message) override;
    std::int64_t connectedLightCount() override;
    void onLightDisconnected(const std::string& lightId) override;
    void onConnectionRefused(const std::string& lightId, std::int64_t maxConnection) override;

private:
    void process(const ordelle::DataMessage& message);
    // Whether a message from a light counts as handled and is logged.
    bool processMessage(const ordelle::DataMessage& message);
    // False when the light is refused because the registry is full.
    bool processHandshake(const ordelle::DataMessage& message);
    void processHandshakeAck2(const ordelle::DataMessage& message);
    // These three handle only messages about registered lights: one about an
    // unknown light gets its error line instead of the line of a handled one.
    bool processNickname(const ordelle::DataMessage& message);
    bool answerWithCurrent(const ordelle::DataMessage& message);
    // The light's record, looked up once; a message from a light not recorded is logged.
    std::optional<ordelle::TallyLight> registeredOrLogged(const ordelle::DataMessage& message);

    Server& server();
    LightMessenger& messenger();
    TallyLightController& controller();
    TallyLights& registry();

    state::Ref& m_ref;
};

extern const state::Provider<DataMessageController> dataMessageControllerProvider;

}  // namespace app
