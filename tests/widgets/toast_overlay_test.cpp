#include "app/widgets/toast_overlay.h"

#include <chrono>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include "ordelle/logics/toast_manager.h"
#include "ordelle/models/exception.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using ordelle::ToastType;

class ToastOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(800, 600);
        window.show();
    }
    QWidget window;
};

TEST_F(ToastOverlayTest, EachKindStaysForItsDuration) {
    ToastOverlay overlay(&window);
    const std::pair<ToastType, std::chrono::milliseconds> cases[] = {
        {ToastType::info, 2000ms},
        {ToastType::longinfo, 5000ms},
        {ToastType::success, 2000ms},
        {ToastType::error, 2000ms},
    };
    for (const auto& [type, duration] : cases) {
        overlay.present("text", type);
        EXPECT_EQ(overlay.shownType(), type);
        EXPECT_EQ(overlay.shownFor(), duration) << ordelle::toString(type);
    }
}

TEST_F(ToastOverlayTest, TheNewestToastReplacesTheOneOnScreenAtOnce) {
    ToastOverlay overlay(&window);
    ordelle::ToastManager toasts(&overlay);
    toasts.errorToast(std::string("first"));
    toasts.errorToast(std::string("second"));
    EXPECT_EQ(overlay.shownText(), QStringLiteral("second"));
    EXPECT_EQ(overlay.findChildren<QLabel*>().size(), 1);
    EXPECT_EQ(overlay.shownFor(), 2000ms);

    toasts.longInfoToast("long");
    toasts.successToast("done");
    EXPECT_EQ(overlay.shownType(), ToastType::success);
    EXPECT_EQ(overlay.shownFor(), 2000ms);
}

TEST_F(ToastOverlayTest, SitsNearTheTopRightCorner) {
    ToastOverlay overlay(&window);
    overlay.present("a toast", ToastType::info);
    EXPECT_EQ(overlay.y(), ToastOverlay::topOffset);
    EXPECT_EQ(overlay.x() + overlay.width(), window.width() - ToastOverlay::rightOffset);
    window.resize(1000, 600);
    EXPECT_EQ(overlay.x() + overlay.width(), 1000 - ToastOverlay::rightOffset);
}

TEST_F(ToastOverlayTest, ShowsOnlyTheMessageOfTheProgramsOwnErrors) {
    ToastOverlay overlay(&window);
    ordelle::ToastManager toasts(&overlay);
    toasts.errorToast(
        ordelle::LogicException(-120, "HostNotFoundExceptipon", "Cannot find the host", ""));
    EXPECT_EQ(overlay.shownText(), QStringLiteral("Cannot find the host"));
}

TEST_F(ToastOverlayTest, DrawsTextsAsPlainText) {
    ToastOverlay overlay(&window);
    overlay.present("<b>x</b><img src=a>", ToastType::info);
    const auto* label = overlay.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(overlay.shownText(), QStringLiteral("<b>x</b><img src=a>"));
}

TEST_F(ToastOverlayTest, FadesOutAndGoesAfterItsTime) {
    Timings quick;
    quick.shortToast = 50ms;
    ToastOverlay overlay(&window, quick);
    overlay.present("brief", ToastType::info);
    EXPECT_TRUE(overlay.isVisible());
    // Held for 50 ms, then faded out in 350 ms; a loaded machine gets ample time.
    QElapsedTimer waited;
    waited.start();
    while (overlay.isVisible() && waited.elapsed() < 10'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_FALSE(overlay.shownType().has_value());
}

TEST(ToastManagerWithoutScreen, DropsToastsSilently) {
    ordelle::ToastManager toasts;
    toasts.infoToast("nobody sees this");
    toasts.errorToast(std::string("nor this"));
}

}  // namespace
}  // namespace app
