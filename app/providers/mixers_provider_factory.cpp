#include "app/mixers/make_mixer_input.h"
#include "app/providers/mixers_provider.h"

// The mixers as the program runs them: the real protocol inputs and the system's credential
// store. Kept apart so that the tests, which give their own, need neither.

namespace app {

const state::Provider<Mixers> mixersProvider{"mixersProvider", [](state::Ref& ref) {
                                                 return std::make_unique<Mixers>(
                                                     ref, MixerEnvironment{
                                                              .makeInput = mixers::makeMixerInput,
                                                              .secrets = secrets::makeSecretStore(),
                                                          });
                                             }};

}  // namespace app
