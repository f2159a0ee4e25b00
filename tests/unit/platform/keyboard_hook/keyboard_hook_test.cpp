#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/keyboard_hook/fake_keyboard_hook.h"

namespace keyboard_hook {
namespace {

using Heard = std::vector<int>;

TEST(KeyboardHook, OnlyTheNewestListenerHearsAndAnOlderOneLettingGoDoesNotSilenceIt) {
    FakeKeyboardHook hook;
    Heard older;
    Heard newer;
    std::optional<Listening> first =
        hook.listen([&older](const KeyEvent& event) { older.push_back(event.virtualKey); });
    hook.press(1);
    Listening second =
        hook.listen([&newer](const KeyEvent& event) { newer.push_back(event.virtualKey); });
    hook.press(2);
    first.reset();
    hook.press(3);
    EXPECT_EQ(older, Heard{1});
    EXPECT_EQ(newer, (Heard{2, 3}));
}

TEST(KeyboardHook, NothingIsHeardOnceTheListenerLetsGo) {
    FakeKeyboardHook hook;
    Heard heard;
    Listening listening =
        hook.listen([&heard](const KeyEvent& event) { heard.push_back(event.virtualKey); });
    listening.reset();
    hook.press(1);
    EXPECT_TRUE(heard.empty());
}

TEST(KeyboardHook, AListenerMayLetGoWhileItHears) {
    FakeKeyboardHook hook;
    int heard = 0;
    Listening listening;
    listening = hook.listen([&](const KeyEvent&) {
        ++heard;
        listening.reset();
    });
    hook.press(1);
    hook.press(2);
    EXPECT_EQ(heard, 1);
}

TEST(KeyboardHook, AListeningMayOutliveItsHook) {
    Listening listening;
    {
        FakeKeyboardHook hook;
        listening = hook.listen([](const KeyEvent&) {});
    }
    listening.reset();
    SUCCEED();
}

struct ReleaseCase {
    KeyMessage message;
    std::uint32_t flags;
    bool release;
};

TEST(KeyEvent, IsAReleaseByItsMessageOrByTheUpFlag) {
    const ReleaseCase cases[] = {
        {KeyMessage::keyDown, 0, false},
        {KeyMessage::sysKeyDown, 0x20, false},  // Alt held: not a release
        {KeyMessage::keyUp, 0, true},
        {KeyMessage::sysKeyUp, 0, true},
        {KeyMessage::keyDown, 0x80, true},
        {KeyMessage::sysKeyDown, 0xA0, true},
    };
    for (const ReleaseCase& c : cases) {
        EXPECT_EQ(
            (KeyEvent{.message = c.message, .virtualKey = 0x41, .flags = c.flags}.isRelease()),
            c.release)
            << static_cast<int>(c.message) << " " << c.flags;
    }
}

}  // namespace
}  // namespace keyboard_hook
