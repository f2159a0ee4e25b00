// The time from a key event entering the shortcut dispatcher to the "state"
// bytes of the light it puts on preview being handed to that light's socket,
// over 10,000 presses with 8 lights bound (Ctrl+1 to Ctrl+8, Ctrl held, the
// digits pressed in turn). Each press takes one light off preview and puts
// the next on it: two "state" messages, the measured one is the one that
// puts the pressed light on preview, checked to be that light's. The sockets are local stream
// pairs, drained as the lights would read them; the diagnostics are filtered as in the shipped
// program.
//
//   build/bench/tests/bench/shortcut_bench

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include "app/controllers/data_message_controller.h"
#include "app/controllers/shortcut_handler.h"
#include "app/providers/server_provider.h"
#include "app/providers/shortcut_provider.h"
#include "app/utils/box_manager.h"
#include "app/utils/diagnostics.h"
#include "app/utils/key_code.h"
#include "platform/keyboard_hook/fake_keyboard_hook.h"
#include "platform/state/container.h"
#include "platform/state/logger.h"
#include "tests/bench/confirmed_light.h"
#include "tests/bench/round_trip_figures.h"
#include "tests/support/quiet_network.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int lightCount = 8;
constexpr int pressCount = 10'000;
constexpr int controlLeft = 0xA2;
constexpr int digit1 = 0x31;

std::string lightId(int index) {
    return "CAM" + std::to_string(index + 1);
}

// Each light's connection is one end of a local stream pair; the time of the
// last hand-over of a "state" message putting a light on preview is kept,
// with that light.
class SocketLights final : public app::LightConnections {
public:
    SocketLights() {
        for (int index = 0; index < lightCount; ++index) {
            std::array<int, 2> pair{};
            if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, pair.data()) != 0) {
                std::perror("socketpair");
                std::exit(1);
            }
            m_server.push_back(pair[0]);
            m_light.push_back(pair[1]);
        }
    }
    ~SocketLights() override {
        for (const std::vector<int>* ends : {&m_server, &m_light}) {
            for (int end : *ends) {
                ::close(end);
            }
        }
    }

    QCoro::Task<void> start() override { co_return; }
    QCoro::Task<void> stop() override { co_return; }
    bool isRunning() const override { return true; }
    QCoro::Task<void> stopAllSockets() override { co_return; }
    void sendMessageToClient(const std::string& id, const QByteArray& bytes) override {
        const int index = std::stoi(id.substr(3)) - 1;
        if (::send(m_server[index], bytes.constData(), bytes.size(), MSG_NOSIGNAL) !=
            bytes.size()) {
            std::perror("send");
        }
        if (bytes.contains(R"("type":"state")") && bytes.contains("preview")) {
            previewHandOver = Clock::now();
            previewLight = index;
        }
    }
    void updatePongTime(const std::string&) override {}

    // What the lights would read, read away so that no buffer fills.
    void drain() {
        std::array<char, 4096> buffer{};
        for (int end : m_light) {
            while (::recv(end, buffer.data(), buffer.size(), 0) > 0) {
            }
        }
    }

    Clock::time_point previewHandOver;
    int previewLight = -1;

private:
    std::vector<int> m_server;
    std::vector<int> m_light;
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(app::quietDiagnosticsRules());
    QTemporaryDir boxes;
    state::Logger logger;
    testing_support::QuietNetwork network;
    state::Container container(&logger);
    container.notifier(app::boxManagerProvider).openBoxes(boxes.path());
    SocketLights* lights = nullptr;
    container.overrideWith(app::serverProvider, [&lights, &network](state::Ref& ref) {
        return std::make_unique<app::Server>(ref,
                                             network.hosts(ref, [&lights](app::DataHostEvents&) {
                                                 auto made = std::make_unique<SocketLights>();
                                                 lights = made.get();
                                                 return made;
                                             }));
    });
    app::DataMessageController& processor = container.notifier(app::dataMessageControllerProvider);
    app::Shortcut& shortcuts = container.notifier(app::shortcutProvider);
    for (int index = 0; index < lightCount; ++index) {
        const std::string id = lightId(index);
        bench::joinConfirmedLight(processor, id);
        const app::KeySet keys{app::logicalKey(app::KeyCode::controlLeft), '1' + index};
        shortcuts.setShortcuts({.id = id, .previewKeySets = {{keys}}});
    }

    keyboard_hook::FakeKeyboardHook keyboard;
    app::ShortcutHandler handler(container, keyboard);
    keyboard.press(controlLeft);
    std::vector<std::chrono::nanoseconds> samples;
    samples.reserve(pressCount);
    for (int press = 0; press < pressCount; ++press) {
        const int light = press % lightCount;
        lights->previewLight = -1;
        const Clock::time_point start = Clock::now();
        keyboard.press(digit1 + light);
        if (lights->previewLight != light) {
            std::fprintf(stderr, "press %d did not put %s on preview\n", press,
                         lightId(light).c_str());
            return 1;
        }
        samples.push_back(lights->previewHandOver - start);
        keyboard.release(digit1 + light);
        lights->drain();
    }
    const round_trip_bench::Figures figures = round_trip_bench::figuresOf(samples);
    std::printf(
        "key event to \"state\" bytes handed to the socket, %d presses, %d lights bound:\n"
        "  median %.1f us, 99th percentile %.1f us\n",
        pressCount, lightCount, figures.median, figures.p99);
    return 0;
}
