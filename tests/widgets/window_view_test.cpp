#include "app/routes/window_view.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace app {
namespace {

using Server = state::AsyncValue<ServerState>;

const ServerConfig notChecked;
const ServerConfig current = ServerConfig().answered("prod", false, {"1.0", "1.3"});
const ServerConfig tooOld = ServerConfig().answered("prod", true, {"1.1", "1.3"});

constexpr OldVersionNotice none = OldVersionNotice::none;
constexpr OldVersionNotice gate = OldVersionNotice::gate;
constexpr OldVersionNotice banner = OldVersionNotice::banner;

Server inPhase(NetworkState phase) {
    return Server::data(ServerState(phase));
}

TEST(WindowViewTest, FollowsTheGateThenTheMarksThenThePhase) {
    struct Case {
        const char* name;
        OldVersionNotice notice;
        Server server;
        WindowView view;
    };
    const Case cases[] = {
        {"init", none, inPhase(NetworkState::init), {WindowScreen::waiting, "text_initializing"}},
        {"no network",
         none,
         inPhase(NetworkState::noInternetConnection),
         {WindowScreen::waiting, "text_waiting_internet"}},
        {"rebooting",
         none,
         inPhase(NetworkState::rebootHosting),
         {WindowScreen::waiting, "text_starting_server"}},
        {"dns down",
         none,
         inPhase(NetworkState::dnsHostDown),
         {WindowScreen::waiting, "text_rebooting_server_finder"}},
        {"data down",
         none,
         inPhase(NetworkState::dataHostDown),
         {WindowScreen::waiting, "text_rebooting_data_broker"}},
        {"all down",
         none,
         inPhase(NetworkState::allHostsDown),
         {WindowScreen::waiting, "text_waiting_host_rebooted"}},
        {"good", none, inPhase(NetworkState::good), {WindowScreen::working, ""}},
        {"loading",
         none,
         inPhase(NetworkState::good).asLoading(),
         {WindowScreen::waiting, "text_processing"}},
        {"failed", none, inPhase(NetworkState::good).withError("x"), {WindowScreen::failed, ""}},
        {"too old, even in good",
         gate,
         inPhase(NetworkState::good),
         {WindowScreen::versionGate, ""}},
        {"too old while loading", gate, Server::loading(), {WindowScreen::versionGate, ""}},
        {"too old during a show", banner, inPhase(NetworkState::good), {WindowScreen::working, ""}},
        {"never checked: no gate", none, inPhase(NetworkState::good), {WindowScreen::working, ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowViewFor(c.notice, c.server), c.view) << c.name;
    }
}

TEST(OldVersionNoticeTest, TheGateAtStartUpABannerDuringAShowAndNoChangeAfterwards) {
    struct Case {
        const char* name;
        ServerConfig config;
        OldVersionNotice shown;
        std::int64_t connectedLights;
        OldVersionNotice notice;
    };
    const Case cases[] = {
        {"never checked", notChecked, none, 0, none},
        {"current", current, none, 3, none},
        {"too old, no light", tooOld, none, 0, gate},
        {"too old, lights connected", tooOld, none, 1, banner},
        {"the banner stays when the lights go", tooOld, banner, 0, banner},
        {"the gate stays when lights come", tooOld, gate, 2, gate},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(oldVersionNoticeFor(c.config, c.shown, c.connectedLights), c.notice) << c.name;
    }
}

}  // namespace
}  // namespace app
