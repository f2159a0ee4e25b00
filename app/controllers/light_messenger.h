#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "ordelle/models/json.h"
#include "ordelle/models/tally_protocol.h"
#include "platform/state/container.h"

namespace app {

// What the server says to the lights, and in what order. The message processor runs each light's
// message through here, and the operator's commands send through here what they owe the lights.
// Whatever arrives while a step is in hand (a command made in reaction to a change that a light's
// message caused) waits in a small queue and runs right after it, so that every light hears the
// answer in hand before anything newer.
class LightMessenger final : public state::Service {
public:
    explicit LightMessenger(state::Ref& ref);

    // Runs the step now, or after the step in hand when there is one. A step that fails is
    // dropped with a debug line; the ones behind it still run.
    template <class Step>
    void inOrder(Step&& step);

    // Sends the light a message of the type ("state", "color", "nickname" or their
    // acknowledgements) with its record as the registry holds it when the message leaves;
    // nothing for a light the registry does not know.
    void sendCurrent(ordelle::TallyProtocols type, const std::string& id);
    // Encodes the message once and hands it to the light's connection.
    void send(const std::string& id, ordelle::TallyProtocols type, const ordelle::Json& body);

private:
    template <class Step>
    static void runGuarded(const Step& step);
    static void reportDropped(const std::exception& failure);

    state::Ref& m_ref;
    bool m_busy = false;
    std::deque<std::function<void()>> m_waiting;
};

template <class Step>
void LightMessenger::inOrder(Step&& step) {
    if (m_busy) {
        m_waiting.emplace_back(std::forward<Step>(step));
        return;
    }
    m_busy = true;
    runGuarded(step);
    while (!m_waiting.empty()) {
        const std::function<void()> next = std::move(m_waiting.front());
        m_waiting.pop_front();
        runGuarded(next);
    }
    m_busy = false;
}

template <class Step>
void LightMessenger::runGuarded(const Step& step) {
    try {
        step();
    } catch (const std::exception& failure) {
        reportDropped(failure);
    }
}

extern const state::Provider<LightMessenger> lightMessengerProvider;

}  // namespace app
