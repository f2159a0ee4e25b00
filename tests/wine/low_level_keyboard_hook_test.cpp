// The low-level keyboard hook on its own thread, fed by keys injected with
// SendInput: each event reaches the callback once, in order, with its
// message, virtual-key code and flags; none after stop(); and a second hook
// can be put in place after the first is gone.
#include "platform/keyboard_hook/windows/low_level_keyboard_hook.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>
#include <windows.h>

#include "tests/wine/checks.h"

namespace {

using keyboard_hook::KeyEvent;
using keyboard_hook::KeyMessage;

// Set by Windows in the flags of an event that SendInput made.
constexpr std::uint32_t injectedFlag = 0x10;

// What the hook's thread handed over, for the test's thread to wait on.
class Received final {
public:
    void add(const KeyEvent& event) {
        const std::lock_guard lock(m_mutex);
        m_events.push_back(event);
        m_changed.notify_all();
    }

    // The events once there are at least `count`, or what came within the limit.
    std::vector<KeyEvent> waitFor(std::size_t count, std::chrono::milliseconds limit) {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, limit, [&] { return m_events.size() >= count; });
        return m_events;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<KeyEvent> m_events;
};

void inject(WORD virtualKey, bool release) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof(input));
}

bool isEvent(const KeyEvent& event, KeyMessage message, int virtualKey) {
    return event.message == message && event.virtualKey == virtualKey &&
           (event.flags & injectedFlag) != 0;
}

constexpr std::chrono::seconds patience{10};

void pressAndReleaseReachTheCallback(Checks& checks) {
    Received received;
    keyboard_hook::LowLevelKeyboardHook hook([&](const KeyEvent& event) { received.add(event); });
    checks.expect(hook.start(), "the hook is put in place");

    inject('A', false);
    inject('A', true);
    const std::vector<KeyEvent> events = received.waitFor(2, patience);
    checks.expect(events.size() == 2, "a press and a release give two events");
    if (events.size() >= 2) {
        checks.expect(isEvent(events[0], KeyMessage::keyDown, 'A') && !events[0].isRelease(),
                      "the press comes first, as a key-down of A");
        checks.expect(isEvent(events[1], KeyMessage::keyUp, 'A') && events[1].isRelease(),
                      "the release comes second, as a key-up of A with the up flag");
    }

    hook.stop();
    inject('B', false);
    inject('B', true);
    checks.expect(received.waitFor(3, std::chrono::milliseconds(500)).size() == 2,
                  "no event reaches the callback after stop()");
}

// Left and right Ctrl stay apart, as the shortcuts need them.
void leftAndRightCtrlStayApart(Checks& checks) {
    Received received;
    keyboard_hook::LowLevelKeyboardHook hook([&](const KeyEvent& event) { received.add(event); });
    checks.expect(hook.start(), "a second hook is put in place after the first");

    inject(VK_LCONTROL, false);
    inject(VK_RCONTROL, false);
    inject(VK_RCONTROL, true);
    inject(VK_LCONTROL, true);
    const std::vector<KeyEvent> events = received.waitFor(4, patience);
    checks.expect(events.size() == 4, "four Ctrl events give four events");
    if (events.size() >= 4) {
        checks.expect(isEvent(events[0], KeyMessage::keyDown, VK_LCONTROL) &&
                          isEvent(events[1], KeyMessage::keyDown, VK_RCONTROL) &&
                          isEvent(events[2], KeyMessage::keyUp, VK_RCONTROL) &&
                          isEvent(events[3], KeyMessage::keyUp, VK_LCONTROL),
                      "left and right Ctrl keep their own codes, in the order pressed");
    }
}

}  // namespace

int main() {
    Checks checks("low_level_keyboard_hook_test");
    pressAndReleaseReachTheCallback(checks);
    leftAndRightCtrlStayApart(checks);
    return checks.finish();
}
