#include "app/routes/on_air_strip.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "app/routes/working_view.h"
#include "app/utils/translation.h"
#include "app/widgets/toast_overlay.h"
#include "tests/widgets/window_fixture.h"

namespace app::testing_window {
namespace {

using ordelle::DeviceState;

// Lights A, B and C connected (nicknames 0, 1 and 2), the working view shown.
class OnAirStripTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        for (const std::string id : {"A", "B", "C"}) {
            connect(id);
        }
        server().setNetworkState(NetworkState::good);
        ASSERT_NE(window().workingView(), nullptr);
    }

    OnAirStrip& strip() { return *window().workingView()->onAir(); }
    QString placeText(DeviceState state) { return strip().place(state)->text(); }
    static QString word(const char* key) { return QString::fromStdString(tr(key)); }
};

TEST_F(OnAirStripTest, NamesTheLightsOnPreviewAndLiveInTheirColours) {
    EXPECT_EQ(placeText(DeviceState::live), word("text_live") + QStringLiteral(": \u2014"));
    controller().setLive("A", true);
    controller().setPreview("B", true);
    EXPECT_EQ(placeText(DeviceState::live), word("text_live") + QStringLiteral(": 0"));
    EXPECT_EQ(placeText(DeviceState::preview), word("text_preview") + QStringLiteral(": 1"));
    EXPECT_TRUE(strip().place(DeviceState::live)->styleSheet().contains(QStringLiteral("#4caf50")));
    EXPECT_TRUE(
        strip().place(DeviceState::preview)->styleSheet().contains(QStringLiteral("#ffeb3b")));

    // The operator's cut and a rename follow at once; nothing was lost, so nothing is toasted.
    controller().findPreviewAndMakeItLive();
    controller().setNickname("B", "Jib <b>2</b>");
    EXPECT_EQ(placeText(DeviceState::live), word("text_live") + QStringLiteral(": Jib <b>2</b>"));
    EXPECT_EQ(placeText(DeviceState::preview), word("text_preview") + QStringLiteral(": \u2014"));
    EXPECT_EQ(strip().place(DeviceState::live)->textFormat(), Qt::PlainText);
    EXPECT_TRUE(app().toasts()->shownText().isEmpty());
}

// The live light's connection ends: a toast names it and its place says so until the operator
// puts another light live; the light coming back does not clear the mark by itself.
TEST_F(OnAirStripTest, ALostLiveLightIsToastedAndMarkedUntilTheOperatorActs) {
    controller().setLive("A", true);
    controller().setPreview("B", true);
    controller().setDisconnected("A");
    EXPECT_TRUE(strip().isLost(DeviceState::live));
    EXPECT_FALSE(strip().isLost(DeviceState::preview));
    EXPECT_EQ(app().toasts()->shownText(), QStringLiteral("0: ") + word("text_err_live_lost"));
    EXPECT_EQ(app().toasts()->shownType(), ordelle::ToastType::longerror);
    EXPECT_EQ(placeText(DeviceState::live),
              word("text_live") + QStringLiteral(": 0 \u2014 ") + word("text_tally_disconnected"));

    connect("A");
    EXPECT_TRUE(strip().isLost(DeviceState::live));
    controller().setLive("C", true);
    EXPECT_FALSE(strip().isLost(DeviceState::live));
    EXPECT_EQ(strip().shownLight(DeviceState::live), "C");
}

TEST_F(OnAirStripTest, AClickOnALostPlaceClearsIt) {
    controller().setPreview("B", true);
    controller().setDisconnected("B");
    ASSERT_TRUE(strip().isLost(DeviceState::preview));
    EXPECT_EQ(app().toasts()->shownText(), QStringLiteral("1: ") + word("text_err_preview_lost"));
    QTest::mouseClick(strip().place(DeviceState::preview), Qt::LeftButton);
    EXPECT_FALSE(strip().isLost(DeviceState::preview));
    EXPECT_EQ(placeText(DeviceState::preview), word("text_preview") + QStringLiteral(": \u2014"));
}

}  // namespace
}  // namespace app::testing_window
