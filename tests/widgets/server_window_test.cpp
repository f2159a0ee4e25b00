#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/providers/shortcut_provider.h"
#include "app/routes/content_area.h"
#include "app/routes/log_panel.h"
#include "app/routes/working_view.h"
#include "app/utils/key_code.h"
#include "app/utils/translation.h"
#include "app/widgets/ask_dialog.h"
#include "app/widgets/loading.h"
#include "tests/widgets/window_fixture.h"

namespace app::testing_window {
namespace {

using ordelle::DeviceState;

constexpr int vkControlLeft = 0xA2;
constexpr int vkDigit1 = 0x31;

class ServerWindowTest : public WindowFixture {};

QString text(const char* key) {
    return QString::fromStdString(tr(key));
}

TEST_F(ServerWindowTest, EveryPhaseButGoodShowsItsWaitingSentence) {
    const std::pair<NetworkState, const char*> cases[] = {
        {NetworkState::init, "text_initializing"},
        {NetworkState::noInternetConnection, "text_waiting_internet"},
        {NetworkState::rebootHosting, "text_starting_server"},
        {NetworkState::dnsHostDown, "text_rebooting_server_finder"},
        {NetworkState::dataHostDown, "text_rebooting_data_broker"},
        {NetworkState::allHostsDown, "text_waiting_host_rebooted"},
    };
    for (const auto& [phase, key] : cases) {
        server().setNetworkState(NetworkState::good);
        server().setNetworkState(phase);
        EXPECT_EQ(window().view().screen, WindowScreen::waiting) << toString(phase);
        EXPECT_EQ(window().loading()->message(), text(key)) << toString(phase);
        EXPECT_TRUE(window().loading()->isVisible());
        EXPECT_EQ(window().workingView(), nullptr);
    }
    server().markLoading();
    EXPECT_EQ(window().loading()->message(), text("text_processing"));
}

TEST_F(ServerWindowTest, TheWorkingViewStaysThroughQueuedMessagesAndGoesWithThePhase) {
    server().setNetworkState(NetworkState::good);
    WorkingView* working = window().workingView();
    ASSERT_NE(working, nullptr);
    EXPECT_TRUE(working->isVisible());
    EXPECT_EQ(working->statusPanel()->title(), text("text_server_status"));
    EXPECT_EQ(working->logPanel()->title(), text("text_server_log"));

    connect("A");  // handshake and confirmation pass through the processor
    EXPECT_EQ(window().workingView(), working);
    EXPECT_EQ(working->lightsPanel()->title(), text("text_tally") + QStringLiteral(": 1"));

    server().setNetworkState(NetworkState::rebootHosting);
    EXPECT_EQ(window().workingView(), nullptr);
    EXPECT_EQ(window().loading()->message(), text("text_starting_server"));
}

// An outage or a reboot takes the working view, and its log panel, away for a while; the log's
// lines are there again when it comes back.
TEST_F(ServerWindowTest, TheLogOutlivesTheWorkingViewThroughAReboot) {
    stopWatchingTheLog();
    server().setNetworkState(NetworkState::good);
    ASSERT_NE(window().workingView(), nullptr);
    connect("A");
    const std::size_t lines = log().size();
    ASSERT_GT(lines, 0U);

    server().setNetworkState(NetworkState::rebootHosting);
    settle();
    EXPECT_EQ(window().workingView(), nullptr);
    server().setNetworkState(NetworkState::good);
    ASSERT_NE(window().workingView(), nullptr);
    EXPECT_EQ(log().size(), lines);
    EXPECT_EQ(window().workingView()->log()->model()->rowCount(), static_cast<int>(lines));
}

TEST_F(ServerWindowTest, ShortcutsActOnlyWhileTheWorkingViewIsShown) {
    Shortcut& shortcuts = container().notifier(shortcutProvider);
    connect("A");
    const KeySet ctrl1{logicalKey(KeyCode::controlLeft), logicalKey(KeyCode::digit1)};
    shortcuts.setShortcuts({.id = "A", .previewKeySets = {{ctrl1}}});
    window();

    keyboard.press(vkControlLeft);
    keyboard.press(vkDigit1);
    keyboard.release(vkDigit1);
    keyboard.release(vkControlLeft);
    EXPECT_EQ(stateOf("A"), DeviceState::inactive);

    server().setNetworkState(NetworkState::good);
    keyboard.press(vkControlLeft);
    keyboard.press(vkDigit1);
    EXPECT_EQ(stateOf("A"), DeviceState::preview);
    keyboard.release(vkDigit1);
    keyboard.release(vkControlLeft);

    server().setNetworkState(NetworkState::dataHostDown);
    settle();
    container().notifier(tallyLightControllerProvider).setPreview("A", false);
    keyboard.press(vkControlLeft);
    keyboard.press(vkDigit1);
    EXPECT_EQ(stateOf("A"), DeviceState::inactive);
}

TEST_F(ServerWindowTest, RebootHappensOnlyWhenTheOperatorConfirms) {
    server().setNetworkState(NetworkState::good);
    WorkingView* working = window().workingView();
    ASSERT_NE(working, nullptr);

    const auto openDialog = [&] {
        working->rebootButton()->click();
        auto* dialog = working->findChild<AskDialog*>();
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog != nullptr && dialog->isVisible());
        return dialog;
    };
    AskDialog* dialog = openDialog();
    dialog->noButton()->click();
    settle();
    EXPECT_EQ(window().view().screen, WindowScreen::working);
    EXPECT_EQ(window().workingView(), working);

    dialog = openDialog();
    dialog->reject();  // closed without an answer
    settle();
    EXPECT_EQ(window().workingView(), working);

    dialog = openDialog();
    dialog->confirmButton()->click();
    EXPECT_EQ(window().loading()->message(), text("text_starting_server"));
    settle();
}

TEST_F(ServerWindowTest, ClosingTheWindowUnbindsTheToasts) {
    window();
    container().notifier(ordelle::toastManagerProvider).infoToast("shown");
    EXPECT_EQ(app().toasts()->shownText(), QStringLiteral("shown"));
    closeApp();
    // Nothing to draw on: the toast is dropped without error.
    container().notifier(ordelle::toastManagerProvider).errorToast(std::string("dropped"));
}

}  // namespace
}  // namespace app::testing_window
