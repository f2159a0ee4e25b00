#include "app/controllers/light_messenger.h"

#include <optional>

#include <QLoggingCategory>

#include "app/providers/server_provider.h"
#include "app/providers/tally_lights_provider.h"
#include "app/utils/message_bodies.h"
#include "ordelle/models/tally_protocol_manager.h"

Q_LOGGING_CATEGORY(lcMessenger, "tally.messages")

namespace app {

const state::Provider<LightMessenger> lightMessengerProvider{
    "lightMessengerProvider", [](state::Ref& ref) {
        return std::make_unique<LightMessenger>(ref);
    }};

// Reads no other holder here: the server makes the processor, and with it the messenger, while
// it is being made itself.
LightMessenger::LightMessenger(state::Ref& ref) : Service("LightMessenger"), m_ref(ref) {}

// The body is built when the message leaves, not when it was asked for: a command that waited
// behind the message in hand sends what the registry holds after it.
void LightMessenger::sendCurrent(ordelle::TallyProtocols type, const std::string& id) {
    inOrder([this, type, id] {
        const std::optional<ordelle::TallyLight> light =
            m_ref.notifier(tallyLightsProvider).getTallyLight(id);
        if (!light) {
            return;
        }
        if (const std::optional<ordelle::Json> body = currentBody(type, *light)) {
            send(id, type, *body);
        }
    });
}

void LightMessenger::send(const std::string& id, ordelle::TallyProtocols type,
                          const ordelle::Json& body) {
    m_ref.notifier(serverProvider)
        .sendMessageToClient(id, ordelle::makeProtocolData(id, type, body).toJsonBytes());
}

void LightMessenger::reportDropped(const std::exception& failure) {
    qCDebug(lcMessenger).noquote() << "step dropped:" << failure.what();
}

}  // namespace app
