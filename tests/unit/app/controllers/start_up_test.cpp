#include "app/controllers/start_up.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace app {
namespace {

// Steps that write down their names; the one named in failAt throws.
StartUpSteps recordingSteps(std::vector<std::string>& done, const std::string& failAt) {
    const auto step = [&done, failAt](const std::string& name) {
        if (name == failAt) {
            throw std::runtime_error(name + " failed");
        }
        done.push_back(name);
    };
    return {
        .initLocalisation = [step] { step("localisation"); },
        .cacheDirectory =
            [step] {
                step("cache directory");
                return QStringLiteral("/cache");
            },
        .openBoxes =
            [step](const QString& directory) { step("boxes in " + directory.toStdString()); },
        .initKeyboardHook = [step] { step("keyboard hook"); },
        .installErrorHooks = [step] { step("error hooks"); },
        .showRoot = [step] { step("root"); },
    };
}

TEST(StartUpTest, RunsEveryStepInItsOrder) {
    std::vector<std::string> done;
    EXPECT_EQ(startUp(recordingSteps(done, "")), std::nullopt);
    EXPECT_EQ(done, (std::vector<std::string>{"localisation", "cache directory", "boxes in /cache",
                                              "keyboard hook", "error hooks", "root"}));
}

TEST(StartUpTest, AFailingStepBeforeTheHooksEndsTheStartWithItsText) {
    struct Case {
        std::string failAt;
        std::vector<std::string> done;
    };
    const Case cases[] = {
        {"localisation", {}},
        {"cache directory", {"localisation"}},
        {"boxes in /cache", {"localisation", "cache directory"}},
        {"keyboard hook", {"localisation", "cache directory", "boxes in /cache"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> done;
        EXPECT_EQ(startUp(recordingSteps(done, c.failAt)), c.failAt + " failed");
        EXPECT_EQ(done, c.done) << c.failAt;
    }
}

}  // namespace
}  // namespace app
