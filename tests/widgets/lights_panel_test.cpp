#include "app/routes/lights_panel.h"

#include <map>

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/providers/global_color_provider.h"
#include "app/providers/global_live_key_set_provider.h"
#include "app/providers/shortcut_provider.h"
#include "app/routes/content_area.h"
#include "app/routes/working_view.h"
#include "app/utils/key_cap_labels.h"
#include "app/utils/key_code.h"
#include "app/utils/settings.h"
#include "app/utils/translation.h"
#include "app/widgets/color_circle.h"
#include "app/widgets/dot_ring.h"
#include "app/widgets/live_key_field.h"
#include "app/widgets/nickname_area.h"
#include "app/widgets/tally_light_container.h"
#include "tests/widgets/window_fixture.h"

namespace app::testing_window {
namespace {

using ordelle::DeviceState;

const QColor black(Qt::black);
const QColor white(Qt::white);

class LightsPanelTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        server().setNetworkState(NetworkState::good);
        ASSERT_NE(window().workingView(), nullptr);
    }

    LightsPanel& panel() { return *window().workingView()->lights(); }
    TallyLightContainer& card(const std::string& id) {
        TallyLightContainer* found = panel().cardOf(id);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    void handshake(const std::string& id) {
        receive(R"({"id":")" + id + R"(","type":"handshake","body":{"device_id":")" + id +
                R"("}})");
    }
    static void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(widget, button, {}, widget->rect().center());
    }
    QString shownToast() { return app().toasts()->shownText(); }
};

TEST_F(LightsPanelTest, ACardShowsItsLightsStateInColour) {
    handshake("A");
    settle();  // a card shows from the next turn of the loop
    TallyLightContainer& a = card("A");
    EXPECT_TRUE(a.nicknameArea()->isSpinning());
    a.nicknameArea()->hide();  // it turns only while it is seen
    EXPECT_FALSE(a.nicknameArea()->isSpinning());
    a.nicknameArea()->show();
    EXPECT_TRUE(a.nicknameArea()->isSpinning());
    EXPECT_EQ(a.nicknameArea()->background(), black);
    EXPECT_EQ(a.nicknameArea()->textColor(), white);
    EXPECT_EQ(a.sizeHint(), QSize(188, 208));  // 180 by 200 and the shadow around it
    // A fifth of the card is the footer: the colour circles and the menu are easy to hit.
    EXPECT_EQ(a.menuButton()->height(), 40);
    EXPECT_EQ(a.height() - 8 - a.nicknameArea()->height(), 40);
    EXPECT_GE(a.menuButton()->width(), 32);

    connect("A");
    EXPECT_EQ(panel().cardOf("A"), &a);  // the same card, repainted
    EXPECT_FALSE(a.nicknameArea()->isSpinning());
    const ordelle::TallyLight light = a.tallyLight();
    EXPECT_EQ(light.deviceState(), DeviceState::inactive);

    click(a.nicknameArea());
    EXPECT_EQ(stateOf("A"), DeviceState::preview);
    EXPECT_EQ(a.nicknameArea()->background(), QColor::fromRgba(light.previewColor()));
    EXPECT_EQ(a.nicknameArea()->textColor(), black);  // on yellow

    click(a.nicknameArea());
    EXPECT_EQ(stateOf("A"), DeviceState::inactive);
    EXPECT_EQ(a.nicknameArea()->background(), black);

    click(a.nicknameArea(), Qt::RightButton);
    EXPECT_EQ(stateOf("A"), DeviceState::live);
    EXPECT_EQ(a.nicknameArea()->background(), QColor::fromRgba(light.liveColor()));
    EXPECT_EQ(a.nicknameArea()->textColor(), white);  // on green

    click(a.nicknameArea(), Qt::RightButton);
    EXPECT_EQ(stateOf("A"), DeviceState::inactive);
}

TEST_F(LightsPanelTest, TheNicknameAreaIsPaintedInTheLightsColour) {
    connect("A");
    NicknameArea* area = card("A").nicknameArea();
    const auto pixelAtTheLeftEdge = [area] {
        return area->grab().toImage().pixelColor(4, area->height() / 2);
    };
    EXPECT_EQ(pixelAtTheLeftEdge(), black);
    click(area);
    EXPECT_EQ(pixelAtTheLeftEdge(), QColor::fromRgba(card("A").tallyLight().previewColor()));
}

TEST_F(LightsPanelTest, ARightClickOnALightOnPreviewPutsItLive) {
    connect("A");
    connect("B");
    click(card("A").nicknameArea());
    click(card("B").nicknameArea(), Qt::RightButton);
    click(card("A").nicknameArea(), Qt::RightButton);
    EXPECT_EQ(stateOf("A"), DeviceState::live);
    EXPECT_EQ(stateOf("B"), DeviceState::inactive);
}

TEST_F(LightsPanelTest, AHeldButtonShowsOnTheCard) {
    connect("A");
    NicknameArea* area = card("A").nicknameArea();
    QTest::mousePress(area, Qt::LeftButton, {}, area->rect().center());
    EXPECT_TRUE(area->isPressed());
    QTest::mouseRelease(area, Qt::LeftButton, {}, area->rect().center());
    EXPECT_FALSE(area->isPressed());
    EXPECT_EQ(stateOf("A"), DeviceState::preview);
}

TEST_F(LightsPanelTest, CardsFollowTheActiveLightsInTheirOrder) {
    connect("A");
    connect("B");
    connect("C");
    settle();
    TallyLightContainer* b = &card("B");
    EXPECT_EQ(panel().cardCount(), 3);
    EXPECT_LT(card("A").x() + card("A").y() * 10'000, b->x() + b->y() * 10'000);

    container().notifier(tallyLightControllerProvider).setDisconnected("B");
    settle();
    EXPECT_EQ(panel().cardOf("B"), nullptr);
    EXPECT_EQ(panel().cardCount(), 2);

    connect("B");
    ASSERT_NE(panel().cardOf("B"), nullptr);
    EXPECT_EQ(panel().cardCount(), 3);
    EXPECT_EQ(window().workingView()->lightsPanel()->title(),
              QString::fromStdString(tr("text_tally")) + QStringLiteral(": 3"));
}

// The registry says which light changed: only that light's card is drawn again, and a light
// that comes back gets its card at its place in the registry's order.
TEST_F(LightsPanelTest, AChangeRepaintsOnlyTheCardOfItsLight) {
    for (const std::string id : {"A", "B", "C"}) {
        connect(id);
    }
    // The cards are laid out and drawn once before the change.
    settle();
    QTest::qWait(50);
    class PaintCount final : public QObject {
    public:
        int paints = 0;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return QObject::eventFilter(watched, event);
        }
    };
    std::map<std::string, PaintCount> counts;
    for (const std::string id : {"A", "B", "C"}) {
        card(id).installEventFilter(&counts[id]);
        for (QWidget* part : card(id).findChildren<QWidget*>()) {
            part->installEventFilter(&counts[id]);
        }
    }
    container().notifier(tallyLightControllerProvider).setPreview("B", true);
    settle();
    EXPECT_GT(counts["B"].paints, 0);
    EXPECT_EQ(counts["A"].paints, 0);
    EXPECT_EQ(counts["C"].paints, 0);

    container().notifier(tallyLightControllerProvider).setDisconnected("B");
    connect("B");
    settle();
    const auto place = [this](const std::string& id) {
        return card(id).y() * 10'000 + card(id).x();
    };
    EXPECT_LT(place("A"), place("B"));
    EXPECT_LT(place("B"), place("C"));
}

// The cards grow together to fill their rows, keeping their shape, up to half again their size;
// in every width a row ends within a few pixels of the panel's edge.
TEST_F(LightsPanelTest, CardsFillTheirRowsUpToHalfAgainTheirSize) {
    struct Case {
        int windowWidth;
        int lights;
    };
    for (const Case& each : {Case{960, 2}, Case{960, 12}, Case{1920, 30}, Case{700, 7}}) {
        app().resize(each.windowWidth, 1600);  // tall enough for the height not to limit
        for (int light = 0; light < each.lights; ++light) {
            connect("L" + std::to_string(light));
        }
        settle();
        const TallyLightContainer& first = card("L0");
        EXPECT_GE(first.width(), 188) << each.windowWidth;
        EXPECT_LE(first.width(), 282) << each.windowWidth;
        EXPECT_NEAR(first.height() * 188.0 / first.width(), 208.0, 1.5)
            << each.windowWidth << " " << first.width() << "x" << first.height();
        int rowEnd = 0;
        for (int light = 0; light < each.lights; ++light) {
            const TallyLightContainer& other = card("L" + std::to_string(light));
            EXPECT_EQ(other.size(), first.size());
            if (other.y() == first.y()) {
                rowEnd = std::max(rowEnd, other.geometry().right());
            }
        }
        if (first.width() < 282) {
            EXPECT_NEAR(rowEnd, panel().width() - 1, 8) << each.windowWidth;
        }
        for (int light = 0; light < each.lights; ++light) {
            controller().setDisconnected("L" + std::to_string(light));
        }
        settle();
    }
}

// In a short window the cards grow no taller than lets a whole row be seen above the log.
TEST_F(LightsPanelTest, CardsGrowNoTallerThanTheViewShowsARow) {
    for (int light = 0; light < 3; ++light) {
        connect("L" + std::to_string(light));
    }
    for (const int windowHeight : {600, 760, 1600}) {
        app().resize(1200, windowHeight);
        settle();
        const QWidget* view = window().workingView()->lightsScroll()->viewport();
        const TallyLightContainer& first = card("L0");
        EXPECT_GE(first.height(), 208) << windowHeight;
        if (first.height() > 208) {
            EXPECT_LE(first.geometry().bottom(), view->height()) << windowHeight;
        }
    }
    EXPECT_GT(card("L0").height(), 208);  // a tall window lets them grow
}

// A nickname shows whole on up to two lines in the largest font that fits; one too long for two
// lines ends in an ellipsis, and the tooltip holds all of it, as text.
TEST_F(LightsPanelTest, ANicknameIsReadableOnTwoLinesWithItsWholeTextAsTooltip) {
    connect("A");
    settle();
    NicknameArea& area = *card("A").nicknameArea();
    for (const std::string nickname :
         {"Camera 10", "무대 왼쪽 카메라", "CAM", "Jib<b>2</b>", "Wide shot from the balcony",
          "Wide shot from the balcony over the stage, left side, for the encore and the "
          "bows"}) {
        controller().setNickname("A", nickname);
        const QString text = QString::fromStdString(nickname);
        ASSERT_EQ(area.nickname(), text);
        EXPECT_LE(area.shownLines().size(), 2) << nickname;
        QTextDocument tooltip;
        tooltip.setHtml(area.toolTip());
        EXPECT_EQ(tooltip.toPlainText().simplified(), text) << nickname;
        if (text.size() <= 30) {
            EXPECT_EQ(area.shownLines().join(QString()).remove(QLatin1Char(' ')),
                      QString(text).remove(QLatin1Char(' ')))
                << nickname;
        } else {
            EXPECT_TRUE(area.shownLines().back().endsWith(QChar(0x2026))) << nickname;
        }
        for (const QString& line : area.shownLines()) {
            QFont font = area.font();
            font.setPixelSize(area.shownPixelSize());
            font.setBold(true);
            EXPECT_LE(QFontMetrics(font).horizontalAdvance(line), area.width() - 16) << nickname;
        }
    }
    controller().setNickname("A", "CAM");
    EXPECT_EQ(area.shownPixelSize(), 34);  // a short name keeps the large font
}

// The operator's compact size: every card, and those that come later, smaller and without the
// words before the circles; the choice outlives the working view, through the settings.
TEST_F(LightsPanelTest, TheCompactSizeIsTheOperatorsAndIsRemembered) {
    connect("A");
    settle();
    QPushButton* compact = window().workingView()->compactCardsButton();
    EXPECT_FALSE(compact->isChecked());
    EXPECT_EQ(compact->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(compact->toolTip().isEmpty());
    compact->click();
    connect("B");
    settle();
    for (const char* id : {"A", "B"}) {
        EXPECT_TRUE(card(id).isCompact()) << id;
        EXPECT_EQ(card(id).sizeHint(), QSize(128, 148)) << id;
        EXPECT_GE(card(id).width(), 128) << id;
        EXPECT_LE(card(id).width(), 192) << id;
    }
    EXPECT_EQ(settings::cardSize.value(), QStringLiteral("compact"));

    server().setNetworkState(NetworkState::rebootHosting);
    settle();
    server().setNetworkState(NetworkState::good);
    settle();
    EXPECT_TRUE(window().workingView()->compactCardsButton()->isChecked());
    EXPECT_TRUE(card("A").isCompact());

    window().workingView()->compactCardsButton()->click();
    EXPECT_FALSE(card("A").isCompact());
    EXPECT_EQ(card("A").sizeHint(), QSize(188, 208));
    EXPECT_EQ(settings::cardSize.value(), QStringLiteral("normal"));
}

TEST_F(LightsPanelTest, SaysSoWhileNoLightIsConnected) {
    settle();
    EXPECT_TRUE(panel().emptyLine()->isVisible());
    EXPECT_EQ(panel().emptyLine()->text(), QString::fromStdString(tr("text_no_lights_yet")));
    connect("A");
    settle();
    EXPECT_FALSE(panel().emptyLine()->isVisible());
    controller().setDisconnected("A");
    settle();
    EXPECT_TRUE(panel().emptyLine()->isVisible());
}

TEST_F(LightsPanelTest, ANicknameIsShownAsPlainText) {
    connect("A");
    controller().setNickname("A", "<b>x</b><img src=a>");
    EXPECT_EQ(card("A").nicknameArea()->nickname(), QStringLiteral("<b>x</b><img src=a>"));
}

TEST_F(LightsPanelTest, AConnectingLightRefusesTheMenuAndTheColours) {
    handshake("A");
    TallyLightContainer& a = card("A");
    // Named, so that the operator knows which card it was.
    const QString refused = a.nicknameArea()->nickname() + QStringLiteral(": ") +
                            QString::fromStdString(tr("text_err_unreachable_device"));
    click(a.colorCircle(ColorDialogType::preview));
    EXPECT_EQ(shownToast(), refused);
    app().toasts()->present("other", ordelle::ToastType::info);
    a.selectNickname();
    EXPECT_EQ(shownToast(), refused);
    app().toasts()->present("other", ordelle::ToastType::info);
    a.selectShortcut();
    EXPECT_EQ(shownToast(), refused);
    EXPECT_TRUE(dialogs.opened.empty());
    EXPECT_FALSE(container().notifier(shortcutProvider).isEditing());
}

TEST_F(LightsPanelTest, AColourCircleSetsTheColourOfEveryLightOnlyWhenConfirmed) {
    connect("A");
    connect("B");
    click(card("A").colorCircle(ColorDialogType::live));
    ASSERT_EQ(dialogs.opened.size(), 1U);
    EXPECT_EQ(dialogs.opened[0], "live " + ordelle::colorText(ordelle::defaultLiveColor));
    dialogs.colorAnswer(std::nullopt);
    EXPECT_EQ(container().read(globalColorProvider).liveColor, ordelle::defaultLiveColor);

    click(card("A").colorCircle(ColorDialogType::preview));
    dialogs.colorAnswer(0xFF2196F3);
    EXPECT_EQ(container().read(globalColorProvider).previewColor, 0xFF2196F3U);
    for (const char* id : {"A", "B"}) {
        EXPECT_EQ(card(id).colorCircle(ColorDialogType::preview)->color(), QColor(0xFF2196F3))
            << id;
    }
}

TEST_F(LightsPanelTest, TheNicknameEntryRenamesTheLightWhileShortcutsAreSilent) {
    connect("A");
    Shortcut& shortcuts = container().notifier(shortcutProvider);
    card("A").selectNickname();
    ASSERT_EQ(dialogs.opened,
              (std::vector<std::string>{"nickname " + card("A").tallyLight().nickname()}));
    EXPECT_TRUE(shortcuts.isEditing());
    dialogs.nicknameAnswer(std::string("Cam 1"));
    EXPECT_FALSE(shortcuts.isEditing());
    EXPECT_EQ(card("A").nicknameArea()->nickname(), QStringLiteral("Cam 1"));

    card("A").selectNickname();
    dialogs.nicknameAnswer(std::nullopt);
    EXPECT_FALSE(shortcuts.isEditing());
    EXPECT_EQ(card("A").tallyLight().nickname(), "Cam 1");

    card("A").selectShortcut();
    EXPECT_EQ(dialogs.opened.back(), "preview shortcut A");
    EXPECT_TRUE(shortcuts.isEditing());
    dialogs.shortcutClosed();
    EXPECT_FALSE(shortcuts.isEditing());
}

TEST_F(LightsPanelTest, TheMenuHoldsItsFourEntries) {
    connect("A");
    const QList<QAction*> entries = card("A").menu()->actions();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0]->text(), QString::fromStdString(tr("text_set_nickname")));
    EXPECT_EQ(entries[1]->text(), QString::fromStdString(tr("text_set_preview_shortcut")));
    EXPECT_EQ(entries[2]->text(), QString::fromStdString(tr("text_follows_input")) + u'\u2026');
    EXPECT_EQ(entries[3]->text(), QString::fromStdString(tr("text_forget_light")));
    entries[0]->trigger();
    entries[2]->trigger();
    entries[3]->trigger();
    EXPECT_EQ(dialogs.opened,
              (std::vector<std::string>{"nickname 0", "follows input 0", "forget 0"}));
}

TEST_F(LightsPanelTest, TheLiveKeyFieldShowsTheLiveKeySetAndEditsIt) {
    LiveKeyField* field = panel().liveKeyField();
    EXPECT_TRUE(field->keyCaps().empty());
    EXPECT_GT(field->height(), 0);
    const KeySet keys{logicalKey(KeyCode::controlLeft), logicalKey(KeyCode::digit0)};
    container().notifier(globalLiveKeySetProvider).setLiveKeySet(keys);
    EXPECT_EQ(field->keyCaps(), keyCapLabels(keys));
    EXPECT_EQ(field->cursor().shape(), Qt::IBeamCursor);

    click(field);
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"live shortcut"}));
    EXPECT_TRUE(container().notifier(shortcutProvider).isEditing());
    dialogs.shortcutClosed();
    EXPECT_FALSE(container().notifier(shortcutProvider).isEditing());
}

}  // namespace
}  // namespace app::testing_window
