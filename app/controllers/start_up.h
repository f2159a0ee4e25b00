#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QString>

namespace app {

// The steps of the program's start, given by the entry point (tests give recording ones).
struct StartUpSteps {
    std::function<void()> initLocalisation;
    std::function<QString()> cacheDirectory;
    std::function<void(const QString& directory)> openBoxes;
    std::function<void()> initKeyboardHook;
    std::function<void()> installErrorHooks;
    std::function<void()> showRoot;
};

// Runs the steps in their fixed order, each after the previous one has finished. The first
// step that fails ends the start there and its failure's text is returned: the window is never
// shown over data that could not be opened. None when the root is shown.
std::optional<std::string> startUp(const StartUpSteps& steps);

}  // namespace app
