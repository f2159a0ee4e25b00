#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/controllers/shortcut_handler.h"
#include "app/providers/shortcut_provider.h"
#include "app/utils/key_code.h"
#include "platform/keyboard_hook/fake_keyboard_hook.h"
#include "tests/integration/core/core_fixture.h"

namespace app::testing_core {
namespace {

using ordelle::DeviceState;

// Windows virtual-key codes, as the hook reports them.
namespace vk {
constexpr int shiftLeft = 0xA0;
constexpr int controlLeft = 0xA2;
constexpr int controlRight = 0xA3;
constexpr int digit0 = 0x30;
constexpr int digit1 = 0x31;
constexpr int digit2 = 0x32;
constexpr int f5 = 0x74;
constexpr int space = 0x20;
}  // namespace vk

constexpr KeyId ctrl = logicalKey(KeyCode::controlLeft);
const KeySet ctrl1{ctrl, logicalKey(KeyCode::digit1)};
const KeySet ctrl2{ctrl, logicalKey(KeyCode::digit2)};
const KeySet f5{logicalKey(KeyCode::f5)};
const KeySet ctrl0{ctrl, logicalKey(KeyCode::digit0)};

// Lights A, B and C connected; A bound to Ctrl+1, B to Ctrl+2, C to F5, the
// cut to Ctrl+0; a dispatcher listening to a keyboard the test presses.
class ShortcutDispatch : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        shortcuts();  // before the lights connect, as the window reads it
        for (const std::string id : {"A", "B", "C"}) {
            connect(id);
        }
        shortcuts().setShortcuts({.id = "A", .liveKeySet = ctrl0, .previewKeySets = {{ctrl1}}});
        shortcuts().setShortcuts({.id = "B", .previewKeySets = {{ctrl2}}});
        shortcuts().setShortcuts({.id = "C", .previewKeySets = {{f5}}});
        handler = std::make_unique<ShortcutHandler>(container(), keyboard);
        forgetWhatWasSent();
    }
    void TearDown() override {
        handler.reset();
        CoreFixture::TearDown();
    }

    Shortcut& shortcuts() { return container().notifier(shortcutProvider); }
    // How many "state" messages the light was sent: each preview run sends one.
    long statesSentTo(const std::string& id) {
        return std::ranges::count_if(lights().sent, [&id](const auto& sent) {
            return sent.first == id && sent.second.find(R"("type":"state")") != std::string::npos;
        });
    }
    void tap(int virtualKey) {
        keyboard.press(virtualKey);
        keyboard.release(virtualKey);
    }

    keyboard_hook::FakeKeyboardHook keyboard;
    std::unique_ptr<ShortcutHandler> handler;
};

TEST_F(ShortcutDispatch, CtrlThenOneFiresOnTheSecondPress) {
    keyboard.press(vk::controlLeft);
    EXPECT_EQ(stateOf("A"), DeviceState::inactive);
    keyboard.press(vk::digit1);
    EXPECT_EQ(stateOf("A"), DeviceState::preview);
    EXPECT_EQ(statesSentTo("A"), 1);
}

TEST_F(ShortcutDispatch, OneThenCtrlFiresOnTheSecondPress) {
    keyboard.press(vk::digit1);
    EXPECT_EQ(statesSentTo("A"), 0);
    keyboard.press(vk::controlLeft);
    EXPECT_EQ(stateOf("A"), DeviceState::preview);
    EXPECT_EQ(statesSentTo("A"), 1);
}

TEST_F(ShortcutDispatch, AutoRepeatFiresAgainOnEachRepeatedPress) {
    keyboard.press(vk::controlLeft);
    keyboard.press(vk::digit1);
    keyboard.press(vk::digit1);
    keyboard.press(vk::digit1);
    EXPECT_EQ(statesSentTo("A"), 3);
    keyboard.release(vk::digit1);
    keyboard.press(vk::controlLeft);  // Ctrl alone matches nothing
    EXPECT_EQ(statesSentTo("A"), 3);
}

struct UnmatchedCase {
    const char* name;
    std::vector<int> presses;
};

class UnmatchedKeys : public ShortcutDispatch,
                      public ::testing::WithParamInterface<UnmatchedCase> {};

TEST_P(UnmatchedKeys, FireNothing) {
    for (int key : GetParam().presses) {
        keyboard.press(key);
    }
    EXPECT_TRUE(lights().sent.empty());
    EXPECT_EQ(stateOf("A"), DeviceState::inactive);
    EXPECT_EQ(stateOf("C"), DeviceState::inactive);
}

INSTANTIATE_TEST_SUITE_P(
    ShortcutDispatch, UnmatchedKeys,
    ::testing::Values(UnmatchedCase{"RightCtrlIsNotLeftCtrl", {vk::controlRight, vk::digit1}},
                      UnmatchedCase{"AnExtraModifier",
                                    {vk::controlLeft, vk::shiftLeft, vk::digit1}},
                      UnmatchedCase{"AnExtraKeyBeforeF5", {vk::space, vk::f5}},
                      UnmatchedCase{"ModifierBeforeF5", {vk::controlLeft, vk::f5}},
                      UnmatchedCase{"OneAlone", {vk::digit1}}),
    [](const ::testing::TestParamInfo<UnmatchedCase>& test) {
        return std::string(test.param.name);
    });

TEST_F(ShortcutDispatch, ASingleKeyFiresAloneAndAgainAfterTheOtherKeyIsReleased) {
    keyboard.press(vk::space);
    keyboard.press(vk::f5);
    EXPECT_EQ(statesSentTo("C"), 0);
    keyboard.release(vk::f5);
    keyboard.release(vk::space);
    keyboard.press(vk::f5);
    EXPECT_EQ(stateOf("C"), DeviceState::preview);
}

TEST_F(ShortcutDispatch, ASingleModifierBindingFiresAsSoonAsItIsPressed) {
    shortcuts().setShortcuts(
        {.id = "B", .previewKeySets = {{KeySet{logicalKey(KeyCode::controlRight)}}}});
    keyboard.press(vk::controlRight);
    EXPECT_EQ(stateOf("B"), DeviceState::preview);
}

TEST_F(ShortcutDispatch, TheLiveKeySetPutsEveryPreviewLightLiveAndTakesTheLiveOneOffAir) {
    controller().setLive("C", true);
    registry().setPreview("A", true);
    registry().setPreview("B", true);
    keyboard.press(vk::controlLeft);
    keyboard.press(vk::digit0);
    EXPECT_EQ(stateOf("A"), DeviceState::live);
    EXPECT_EQ(stateOf("B"), DeviceState::live);
    EXPECT_EQ(stateOf("C"), DeviceState::inactive);

    // Held: the repeats find no light on preview and change nothing.
    forgetWhatWasSent();
    keyboard.press(vk::digit0);
    EXPECT_TRUE(lights().sent.empty());
}

TEST_F(ShortcutDispatch, NothingFiresWhileEditingButHeldKeysAreStillTracked) {
    shortcuts().startShortcutEditing();
    keyboard.press(vk::controlLeft);
    keyboard.press(vk::digit1);
    EXPECT_TRUE(lights().sent.empty());
    keyboard.release(vk::digit1);
    shortcuts().endShortcutEditing();
    keyboard.press(vk::digit1);  // Ctrl has been held all along
    EXPECT_EQ(stateOf("A"), DeviceState::preview);
}

TEST_F(ShortcutDispatch, AKeyWhoseReleaseWasMissedStaysHeld) {
    keyboard.press(vk::shiftLeft);  // its release never comes
    keyboard.press(vk::controlLeft);
    keyboard.press(vk::digit1);
    EXPECT_TRUE(lights().sent.empty());
    tap(vk::shiftLeft);
    keyboard.press(vk::digit1);
    EXPECT_EQ(stateOf("A"), DeviceState::preview);
}

TEST_F(ShortcutDispatch, ReleaseIsReadFromTheFlagsAsFromTheMessage) {
    keyboard.press(vk::controlLeft);
    keyboard.send({.message = keyboard_hook::KeyMessage::sysKeyDown, .virtualKey = vk::shiftLeft});
    keyboard.send({.message = keyboard_hook::KeyMessage::keyDown,
                   .virtualKey = vk::shiftLeft,
                   .flags = keyboard_hook::KeyEvent::upFlag});
    keyboard.press(vk::digit1);
    EXPECT_EQ(stateOf("A"), DeviceState::preview);
}

TEST_F(ShortcutDispatch, AChangedLiveKeySetFiresAndTheOldOneNoLonger) {
    shortcuts().setShortcuts({.liveKeySet = KeySet{logicalKey(KeyCode::space)}});
    controller().setPreview("A", true);
    forgetWhatWasSent();
    keyboard.press(vk::controlLeft);
    keyboard.press(vk::digit0);
    EXPECT_EQ(stateOf("A"), DeviceState::preview);
    keyboard.release(vk::digit0);
    keyboard.release(vk::controlLeft);
    keyboard.press(vk::space);
    EXPECT_EQ(stateOf("A"), DeviceState::live);
}

TEST_F(ShortcutDispatch, ADisconnectedLightsBindingsAreGone) {
    controller().setDisconnected("B");
    keyboard.press(vk::controlLeft);
    keyboard.press(vk::digit2);
    EXPECT_TRUE(lights().sent.empty());
    // The others still fire.
    keyboard.release(vk::digit2);
    keyboard.press(vk::digit1);
    EXPECT_EQ(stateOf("A"), DeviceState::preview);
}

TEST_F(ShortcutDispatch, OnlyTheNewestDispatcherListens) {
    ShortcutHandler newer(container(), keyboard);
    keyboard.press(vk::controlLeft);
    keyboard.press(vk::digit1);
    EXPECT_EQ(statesSentTo("A"), 1);
}

}  // namespace
}  // namespace app::testing_core
