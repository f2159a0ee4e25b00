#pragma once

#include "app/models/key_set.h"
#include "platform/state/container.h"

namespace app {

// The one key set that makes the cut, in the order its keys were captured or
// stored; empty until the operator sets one. Read from the box on first read.
class GlobalLiveKeySet final : public state::Notifier<KeySet> {
public:
    explicit GlobalLiveKeySet(state::Ref& ref);

    // Makes the key set the live key set and writes it to the box.
    void setLiveKeySet(const KeySet& keys);
    const KeySet& liveKeySet() const { return state(); }

private:
    state::Ref& m_ref;
};

extern const state::Provider<GlobalLiveKeySet> globalLiveKeySetProvider;

}  // namespace app
