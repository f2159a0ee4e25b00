#pragma once

#include <optional>

#include "ordelle/models/data_message.h"
#include "ordelle/models/json.h"
#include "ordelle/models/tally_light.h"
#include "ordelle/models/tally_protocol.h"
#include "platform/state/container.h"

namespace app {

class Server;
class TallyLightController;

// The message processor: takes the oldest message of the server's queue on
// every change of the queue, acts on it completely, then drops it; so the
// queue drains one message per change, in order. It keeps no state.
class DataMessageController final : public state::Service {
public:
    explicit DataMessageController(state::Ref& ref);

private:
    void processFirstMessage();
    // Whether a message from a light counts as handled and is logged.
    bool processMessage(const ordelle::DataMessage& message);
    // False when the light is refused because the registry is full.
    bool processHandshake(const ordelle::DataMessage& message);
    void processHandshakeAck2(const ordelle::DataMessage& message);
    // These three handle only messages about registered lights: one about an
    // unknown light gets its error line instead of the line of a handled one.
    bool processNickname(const ordelle::DataMessage& message);
    bool processColor(const ordelle::DataMessage& message);
    bool processState(const ordelle::DataMessage& message);
    // The light's record, looked up once; a message from a light not recorded is logged.
    std::optional<ordelle::TallyLight> registeredOrLogged(const ordelle::DataMessage& message);
    void send(const std::string& id, ordelle::TallyProtocols type, const ordelle::Json& body);

    Server& server();
    TallyLightController& controller();

    state::Ref& m_ref;
    state::Subscription m_queue;
};

extern const state::Provider<DataMessageController> dataMessageControllerProvider;

}  // namespace app
