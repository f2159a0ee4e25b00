#include "app/providers/global_live_key_set_provider.h"

#include "app/utils/box_manager.h"

namespace app {

const state::Provider<GlobalLiveKeySet> globalLiveKeySetProvider{
    "globalLiveKeySetProvider", [](state::Ref& ref) {
        return std::make_unique<GlobalLiveKeySet>(ref);
    }};

GlobalLiveKeySet::GlobalLiveKeySet(state::Ref& ref)
    : Notifier(ref.notifier(boxManagerProvider).getGlobalLiveKeySet()), m_ref(ref) {}

void GlobalLiveKeySet::setLiveKeySet(const KeySet& keys) {
    setState(keys);
    m_ref.notifier(boxManagerProvider).putGlobalLiveKeySet(keys);
}

}  // namespace app
