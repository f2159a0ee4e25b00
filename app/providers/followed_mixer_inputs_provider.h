#pragma once

#include <string>
#include <vector>

#include <QObject>

#include "app/models/mixer_input_ref.h"
#include "platform/state/container.h"

namespace app {

class BoxManager;

// Which mixer inputs each light follows, read from the box once and written back at each change.
// It says which light's inputs changed, so that the follower puts that light right at once.
class FollowedMixerInputs final : public QObject, public state::Service {
    Q_OBJECT

public:
    explicit FollowedMixerInputs(state::Ref& ref);

    // Empty for a light that follows nothing.
    const FollowedInputs& of(const std::string& lightId) const;
    // At most maxFollowedInputs, without repeats; the rest is dropped.
    void set(const std::string& lightId, FollowedInputs inputs);
    // The light is forgotten, or its mixer removed: what it followed goes with it.
    void forgetLight(const std::string& lightId);
    void forgetMixer(const QString& mixerId);
    const FollowedInputsByLight& all() const { return m_byLight; }

signals:
    void changed(const std::string& lightId);

private:
    BoxManager& m_boxes;
    FollowedInputsByLight m_byLight;
};

extern const state::Provider<FollowedMixerInputs> followedMixerInputsProvider;

}  // namespace app
