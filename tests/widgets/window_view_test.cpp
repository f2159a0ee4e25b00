#include "app/routes/window_view.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace app {
namespace {

using Server = state::AsyncValue<ServerState>;

const ServerConfig notChecked;
const ServerConfig current = ServerConfig().answered("prod", false, {"1.0", "1.3"});
const ServerConfig tooOld = ServerConfig().answered("prod", true, {"1.1", "1.3"});

Server inPhase(NetworkState phase) {
    return Server::data(ServerState(phase));
}

TEST(WindowViewTest, FollowsTheGateThenTheMarksThenThePhase) {
    struct Case {
        const char* name;
        ServerConfig config;
        Server server;
        WindowView view;
    };
    const Case cases[] = {
        {"init",
         notChecked,
         inPhase(NetworkState::init),
         {WindowScreen::waiting, "text_initializing"}},
        {"no network",
         current,
         inPhase(NetworkState::noInternetConnection),
         {WindowScreen::waiting, "text_waiting_internet"}},
        {"rebooting",
         current,
         inPhase(NetworkState::rebootHosting),
         {WindowScreen::waiting, "text_starting_server"}},
        {"dns down",
         current,
         inPhase(NetworkState::dnsHostDown),
         {WindowScreen::waiting, "text_rebooting_server_finder"}},
        {"data down",
         current,
         inPhase(NetworkState::dataHostDown),
         {WindowScreen::waiting, "text_rebooting_data_broker"}},
        {"all down",
         current,
         inPhase(NetworkState::allHostsDown),
         {WindowScreen::waiting, "text_waiting_host_rebooted"}},
        {"good", current, inPhase(NetworkState::good), {WindowScreen::working, ""}},
        {"loading",
         current,
         inPhase(NetworkState::good).asLoading(),
         {WindowScreen::waiting, "text_processing"}},
        {"failed", current, inPhase(NetworkState::good).withError("x"), {WindowScreen::failed, ""}},
        {"too old, even in good",
         tooOld,
         inPhase(NetworkState::good),
         {WindowScreen::versionGate, ""}},
        {"too old while loading", tooOld, Server::loading(), {WindowScreen::versionGate, ""}},
        {"never checked: no gate",
         notChecked,
         inPhase(NetworkState::good),
         {WindowScreen::working, ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowViewFor(c.config, c.server), c.view) << c.name;
    }
}

TEST(WindowViewTest, AQueuedMessageLeavesTheViewAsItWas) {
    const Server before = inPhase(NetworkState::good);
    const QByteArray ping = R"({"id":"A","type":"pong","body":{}})";
    const Server after = Server::data(before.value().withMessageAppended(
        ordelle::DataMessage::fromBytes(ordelle::DataOrigin::client, ping)));
    EXPECT_EQ(windowViewFor(current, before), windowViewFor(current, after));
}

}  // namespace
}  // namespace app
