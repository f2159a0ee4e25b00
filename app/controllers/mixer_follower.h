#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include <QObject>

#include "ordelle/models/device_state.h"
#include "platform/state/container.h"

namespace app {

class FollowedMixerInputs;
class Mixers;
class TallyLights;

// Makes the lights mirror the vision mixers they follow. A light is live while any input it
// follows is on air, on preview while any is on preview and none on air, else inactive; only the
// inputs of mixers whose "follow" switch is on count, and a light none of whose inputs such a
// mixer knows is left to the operator. The operator's commands still work while a mixer is
// followed; each change the mixer sends puts every light that follows it right again, so the
// mixer's next change wins. The mirror is applied when a followed mixer's tally changes, when
// its follow switch goes on, when a light's inputs change and when a light can take commands
// again; never merely because a light changed, or the operator's click would be undone at once.
// It acts on lights only through the controller.
class MixerFollower final : public QObject, public state::Service {
    Q_OBJECT

public:
    explicit MixerFollower(state::Ref& ref);

private:
    // What the followed mixers say the light should be; none when no followed mixer governs it.
    std::optional<ordelle::DeviceState> mirroredState(const std::string& lightId) const;
    void mirrorLightsOf(const QString& mixerId);
    void mirror(const std::string& lightId);
    void noteLight(const std::string& lightId);
    void noteMixer(const QString& mixerId);

    state::Ref& m_ref;
    TallyLights& m_registry;
    Mixers& m_mixers;
    FollowedMixerInputs& m_followed;
    // The lights that could take commands when last seen, and the mixers followed then: only a
    // change of either applies the mirror.
    std::unordered_set<std::string> m_available;
    std::unordered_set<QString> m_following;
};

extern const state::Provider<MixerFollower> mixerFollowerProvider;

}  // namespace app
