#include "app/controllers/start_up.h"

#include <exception>

namespace app {

std::optional<std::string> startUp(const StartUpSteps& steps) {
    try {
        steps.initLocalisation();
        steps.openBoxes(steps.cacheDirectory());
        steps.initKeyboardHook();
    } catch (const std::exception& failure) {
        return std::string(failure.what());
    }
    // From here on the error hooks catch what fails.
    steps.installErrorHooks();
    steps.showRoot();
    return std::nullopt;
}

}  // namespace app
