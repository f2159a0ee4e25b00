#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ordelle/models/tally_light.h"
#include "ordelle/models/tally_protocol.h"
#include "platform/state/container.h"

namespace app {

class TallyLights;

// The one way the rest of the program acts on lights. It carries out the
// operator's commands under the rules of tally operation (at most one light
// on preview, at most one live, commands only for reachable lights) and
// sends each light that changed the message that tells it so. It keeps
// no state: every operation reads the registry as it runs.
class TallyLightController final : public state::Service {
public:
    explicit TallyLightController(state::Ref& ref);

    void setLive(const std::string& id, bool on);
    void setPreview(const std::string& id, bool on);
    // The cut: the light on preview goes live, the live one inactive.
    void findPreviewAndMakeItLive();
    // Puts the light in the state a vision mixer gives it: live, preview or inactive. The mixer
    // may have several lights live at once, and so may the lights that follow it. A light that
    // cannot take commands is left alone without a toast: no operator asked.
    void followMixer(const std::string& id, ordelle::DeviceState state);
    void setLiveColor(std::int64_t value);
    void setPreviewColor(std::int64_t value);
    void setNickname(const std::string& id, const std::string& nickname);
    // Whether the light can take commands; shows the unreachable toast if not.
    bool checkTallyLightAvailable(const std::string& id);
    void setDisconnected(const std::string& id);
    void makeAllTallyLightsDisconnected();

    std::vector<std::string> getActiveTallyLightIds();
    std::int64_t numberOfConnectedTallyLights();
    std::int64_t getAllTallyLightCount();

private:
    TallyLights& registry();
    // Switches every other light out of a state, then (when on) this one into it.
    void switchExclusively(const std::string& id, bool on, ordelle::DeviceState exclusiveState);
    void applyToAvailableActiveLights(ordelle::TallyProtocols message,
                                      void (TallyLights::*set)(const std::string&, std::int64_t),
                                      std::int64_t value);
    void addMessageToTallyLight(ordelle::TallyProtocols type, const std::string& id);

    state::Ref& m_ref;
};

extern const state::Provider<TallyLightController> tallyLightControllerProvider;

}  // namespace app
