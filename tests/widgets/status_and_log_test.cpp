#include <chrono>

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "app/controllers/tally_light_controller.h"
#include "app/providers/shortcut_provider.h"
#include "app/routes/content_area.h"
#include "app/routes/lights_panel.h"
#include "app/routes/log_list_model.h"
#include "app/routes/log_panel.h"
#include "app/routes/status_panel.h"
#include "app/routes/working_view.h"
#include "app/utils/key_code.h"
#include "app/utils/settings.h"
#include "app/utils/translation.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/host_indicator.h"
#include "app/widgets/nickname_area.h"
#include "app/widgets/qr_code_view.h"
#include "app/widgets/server_ip_list.h"
#include "app/widgets/tally_light_container.h"
#include "app/widgets/toast_overlay.h"
#include "ordelle/logics/toast_manager.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/manual_clock.h"
#include "tests/widgets/window_fixture.h"

namespace app::testing_window {
namespace {

class StatusAndLogTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        server().setNetworkState(NetworkState::good);
        ASSERT_NE(window().workingView(), nullptr);
    }
    StatusPanel& status() { return *window().workingView()->status(); }
    LogPanel& logList() { return *window().workingView()->log(); }
    ServerLog& serverLog() { return container().notifier(serverLogProvider); }
    // The list may wait up to its refresh interval before it takes new lines.
    static bool showsRows(const LogPanel& panel, int rows) {
        return QTest::qWaitFor([&] { return panel.model()->rowCount() == rows; }, 5'000);
    }
    QVariant cell(int row, int role) {
        return logList().model()->data(logList().model()->index(row, 0), role);
    }
};

TEST_F(StatusAndLogTest, HostIndicatorsShowBothHosts) {
    status().showHosts(true, false, 5123);
    EXPECT_TRUE(status().dnsHost()->isUp());
    EXPECT_EQ(status().dnsHost()->text(), QStringLiteral("Server Finder"));
    EXPECT_FALSE(status().dataHost()->isUp());
    EXPECT_EQ(status().dataHost()->text(), QStringLiteral("Data Broker (Port: 5123)"));
}

TEST_F(StatusAndLogTest, TheTallyPageIsShownByItsAddressAndItsQrCode) {
    ASSERT_TRUE(status().pageAddress()->isVisibleTo(&window()));
    EXPECT_TRUE(status().pageAddress()->text().endsWith(QStringLiteral("http://198.18.0.1:5124/")))
        << status().pageAddress()->text().toStdString();
    EXPECT_TRUE(status().pageCode()->hasCode());
    EXPECT_EQ(status().pageCode()->text(), QByteArray("http://198.18.0.1:5124/"));
    // The code takes room only when asked for.
    EXPECT_FALSE(status().pageCode()->isVisibleTo(&window()));
    status().pageCodeButton()->click();
    EXPECT_TRUE(status().pageCode()->isVisibleTo(&window()));
    EXPECT_GE(status().pageCode()->sizeHint().width(), 90);

    // The machine loses its address: no page can be reached, so none is offered.
    interfaces.clear();
    connectivity.report(connectivity::ConnectionKind::none);
    EXPECT_FALSE(status().pageAddress()->isVisibleTo(&window()));
    EXPECT_FALSE(status().pageCodeButton()->isVisibleTo(&window()));
    EXPECT_FALSE(status().pageCode()->isVisibleTo(&window()));
}

// A host's line given the width it asks for shows whole: its width was the text's rounded down,
// and eliding, which measures exactly, cut the last characters of the port.
TEST_F(StatusAndLogTest, AHostsLineIsShownWholeAfterItsPortChanges) {
    status().showHosts(false, false, 0);
    settle();
    status().showHosts(true, true, 51234);
    settle();
    const auto* line = status().dataHost()->findChild<ElidedLabel*>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("Data Broker (Port: 51234)"));
}

// Counts the paint events of every widget while it lives.
class PaintCounter final : public QObject {
public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// Every message from a light changes the server's state twice (queued, then taken), and the
// status shows the hosts again each time; a light that asks again and again must not make the
// window redraw for it.
TEST_F(StatusAndLogTest, MessagesThatLeaveTheHostsAsTheyWereDrawNothing) {
    PaintCounter paints;
    // Until the window has drawn itself and stays still.
    for (int last = -1; last != paints.count;) {
        last = paints.count;
        QTest::qWait(200);
    }
    paints.count = 0;
    for (int message = 0; message < 10; ++message) {
        receive(R"({"id":"L1","type":"pong"})");
        settle();
    }
    QTest::qWait(50);
    EXPECT_EQ(paints.count, 0);

    status().showHosts(!status().dnsHost()->isUp(), false, 5123);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count > 0; }, 5'000));
}

TEST_F(StatusAndLogTest, TheConnectionLimitIsKeptBetweenOneAndAThousandInTheSettings) {
    QSpinBox* limit = status().maxConnection();
    EXPECT_EQ(limit->value(), 4);
    EXPECT_EQ(limit->minimum(), 1);
    EXPECT_EQ(limit->maximum(), 1000);
    limit->setValue(12);
    EXPECT_EQ(settings::maxConnection.value(), 12);
    limit->setValue(5000);
    EXPECT_EQ(settings::maxConnection.value(), 1000);
}

// The status panel's controls leave the keyboard and the wheel to the lights: they are not
// focused until clicked, a wheel over them scrolls past them, the shortcuts stay silent only while
// the operator types into one, and the keys go back to the lights once the change is made.
TEST_F(StatusAndLogTest, TheStatusControlsLeaveTheKeysAndTheWheelToTheLights) {
    constexpr int vkDigit1 = 0x31;
    connect("A");
    container()
        .notifier(shortcutProvider)
        .setShortcuts({.id = "A", .previewKeySets = {{KeySet{logicalKey(KeyCode::digit1)}}}});
    app().activateWindow();
    QApplication::setActiveWindow(&app());
    settle();
    QSpinBox* limit = status().maxConnection();
    QComboBox* language = status().language();
    for (QWidget* control : std::initializer_list<QWidget*>{limit, language}) {
        if (control == nullptr) {
            continue;
        }
        EXPECT_EQ(control->focusPolicy(), Qt::ClickFocus);
        EXPECT_FALSE(control->hasFocus());
    }
    EXPECT_EQ(window().workingView()->rebootButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(window().workingView()->clearLogButton()->focusPolicy(), Qt::NoFocus);

    QWheelEvent wheel(QPointF(5, 5), limit->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(limit, &wheel);
    EXPECT_EQ(limit->value(), 4);

    QTest::mouseClick(limit, Qt::LeftButton, {}, QPoint(10, limit->height() / 2));
    ASSERT_TRUE(limit->hasFocus());
    keyboard.press(vkDigit1);
    keyboard.release(vkDigit1);
    EXPECT_EQ(stateOf("A"), ordelle::DeviceState::inactive);  // the digit was the field's

    // A click on a card while typing: the typed value counts, and the keys are the lights' again.
    QTest::keyClick(limit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(limit, Qt::Key_7);
    QWidget* card = window().workingView()->lights()->cardOf("A")->nicknameArea();
    QTest::mousePress(card, Qt::RightButton, {}, card->rect().center());
    QTest::mouseRelease(card, Qt::RightButton, {}, card->rect().center());
    EXPECT_FALSE(limit->hasFocus());
    EXPECT_EQ(settings::maxConnection.value(), 7);
    EXPECT_EQ(stateOf("A"), ordelle::DeviceState::live);
    keyboard.press(vkDigit1);
    keyboard.release(vkDigit1);
    EXPECT_EQ(stateOf("A"), ordelle::DeviceState::preview);  // the shortcut fired
    container().notifier(tallyLightControllerProvider).setPreview("A", false);

    QTest::mouseClick(limit, Qt::LeftButton, {}, QPoint(10, limit->height() / 2));
    ASSERT_TRUE(limit->hasFocus());
    QTest::keyClick(limit, Qt::Key_Up);
    EXPECT_EQ(limit->value(), 8);
    EXPECT_EQ(settings::maxConnection.value(), 8);
    EXPECT_FALSE(limit->hasFocus());
    keyboard.press(vkDigit1);
    keyboard.release(vkDigit1);
    EXPECT_EQ(stateOf("A"), ordelle::DeviceState::preview);
    EXPECT_EQ(limit->value(), 8);
}

// The window over boxes on a disk that fills up. A toast stays until another replaces it, so the
// test sees which came last.
class BoxWritesTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        timings.shortToast = std::chrono::hours(1);
        server().setNetworkState(NetworkState::good);
        ASSERT_NE(window().workingView(), nullptr);
    }
    StatusPanel& status() { return *window().workingView()->status(); }
    QString shownToast() { return app().toasts()->shownText(); }
};

// A full disk: the operator hears of it once, and the mark stays until a write succeeds.
TEST_F(BoxWritesTest, AFailedWriteShowsOneToastAndAMarkUntilAWriteSucceeds) {
    QLabel* mark = status().boxWritesMark();
    EXPECT_FALSE(mark->isVisible());
    const QString failed = QString::fromStdString(tr("text_err_box_write"));
    const QString next = QStringLiteral("next");
    const QString lights = boxDirectory() + QStringLiteral("/boxes_quendle/tally_light_box.hive");
    {
        const testing_support::FileSizeLimit limit(static_cast<rlim_t>(QFileInfo(lights).size()));
        connect("A");
        ASSERT_TRUE(QTest::qWaitFor([mark] { return mark->isVisible(); }, 5'000));
        EXPECT_EQ(shownToast(), failed);
        EXPECT_TRUE(mark->text().contains(QString::fromStdString(tr("text_box_writes_failing"))));

        container().notifier(ordelle::toastManagerProvider).infoToast(next.toStdString());
        connect("B");
        controller().makeAllTallyLightsDisconnected();
        QTest::qWait(100);
        EXPECT_TRUE(mark->isVisible());
        EXPECT_EQ(shownToast(), next);
    }
    connect("C");
    EXPECT_TRUE(QTest::qWaitFor([mark] { return !mark->isVisible(); }, 5'000));
    EXPECT_EQ(shownToast(), next);
}

TEST_F(StatusAndLogTest, TheAddressListFollowsConnectivity) {
    ServerIpList* list = status().ipList();
    EXPECT_EQ(list->entries(), (std::vector<std::string>{"eth0: 198.18.0.1"}));
    EXPECT_EQ(list->label()->text(), QString::fromStdString(tr("text_server_ip")));
    EXPECT_EQ(list->label()->toolTip(), QString::fromStdString(tr("text_tp_server_ip")));

    interfaces = {{"eth0", {{.text = "169.254.3.3", .ipv4 = true, .linkLocal = true}}}};
    connectivity.report(connectivity::ConnectionKind::none);
    EXPECT_TRUE(list->entries().empty());
    EXPECT_EQ(list->label()->text(), QString::fromStdString(tr("text_err_no_server_ip")));

    interfaces = {{"eth0", {{.text = "198.18.0.1", .ipv4 = true}, {.text = "fd00::1"}}},
                  {"eth1", {{.text = "198.18.0.9", .ipv4 = true}}}};
    connectivity.report(connectivity::ConnectionKind::ethernet);
    EXPECT_EQ(list->entries(), (std::vector<std::string>{"eth0: 198.18.0.1", "eth1: 198.18.0.9"}));
    EXPECT_EQ(list->findChildren<QLabel*>().size(), 3);  // the label and two chips

    // The list stops listening when the working view goes.
    server().setNetworkState(NetworkState::rebootHosting);
    settle();
    EXPECT_EQ(connectivity.watchCount(), 0U);
}

// A message's line carries its own time; a connection, a departure and an error are given theirs,
// and each kind has its mark and colour.
TEST_F(StatusAndLogTest, LogRowsHaveTheirKindsTimesColoursAndAlternatingBackgrounds) {
    serverLog().log(LogType::info, "first");
    serverLog().log(LogType::error, "second");
    serverLog().log(LogType::highlight, "<b>third</b>");
    serverLog().log(LogType::departure, "fourth");
    serverLog().log(LogType::info, "fifth");
    ASSERT_TRUE(showsRows(logList(), 5));
    const QString time = QStringLiteral("[%1] ").arg(
        QString::fromStdString(logTimeStamp(serverLog().state().front().msecsSinceEpoch())));
    EXPECT_NE(serverLog().state().front().msecsSinceEpoch(), 0);
    EXPECT_EQ(cell(0, Qt::DisplayRole).toString(), QStringLiteral("first"));
    EXPECT_EQ(cell(1, Qt::DisplayRole).toString(), time + QStringLiteral("\u2757\uFE0F second"));
    EXPECT_EQ(cell(2, Qt::DisplayRole).toString(), time + QStringLiteral("\u2705 <b>third</b>"));
    EXPECT_EQ(cell(3, Qt::DisplayRole).toString(), time + QStringLiteral("\u26D4 fourth"));
    EXPECT_FALSE(cell(0, Qt::ForegroundRole).isValid());
    EXPECT_EQ(cell(1, Qt::ForegroundRole).value<QBrush>().color(), QColor(0xFFD32F2F));
    EXPECT_EQ(cell(2, Qt::ForegroundRole).value<QBrush>().color(), QColor(0xFF1976D2));
    EXPECT_EQ(cell(3, Qt::ForegroundRole).value<QBrush>().color(), QColor(0xFFE65100));
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(cell(row, Qt::BackgroundRole).isValid(), row % 2 == 1) << row;
    }
}

TEST_F(StatusAndLogTest, TheNewestLineIsAlwaysInView) {
    for (int line = 0; line < 60; ++line) {
        serverLog().log(LogType::info, "line " + std::to_string(line));
    }
    ASSERT_TRUE(showsRows(logList(), 60));
    QScrollBar* scroll = logList().verticalScrollBar();
    EXPECT_GT(scroll->maximum(), 0);
    EXPECT_EQ(scroll->value(), scroll->maximum());
    const QModelIndex newest = logList().model()->index(59, 0);
    EXPECT_TRUE(logList().viewport()->rect().intersects(logList().visualRect(newest)));

    window().workingView()->clearLogButton()->click();
    EXPECT_TRUE(showsRows(logList(), 0));
}

// A light that floods the server must not make the list redraw for every message: after a quiet
// spell a line shows at the next turn of the loop, lines that follow within the refresh interval
// are taken together once it has passed.
TEST_F(StatusAndLogTest, AFloodOfLinesIsTakenOncePerRefreshInterval) {
    testing_support::ManualClock panelClock;
    LogPanel panel(container(), nullptr, panelClock);
    int takes = 0;
    QObject::connect(panel.model(), &QAbstractItemModel::rowsInserted, [&takes] { ++takes; });
    panelClock.advance(LogPanel::refreshInterval);

    serverLog().log(LogType::info, "after a quiet spell");
    settle();
    EXPECT_EQ(panel.model()->rowCount(), 1);
    EXPECT_EQ(takes, 1);

    // A turn of the loop after every line: taken one by one, that would be 31 takes. A machine
    // stalled for a whole interval in the middle of the flood may add a take or two.
    for (int line = 0; line < 30; ++line) {
        serverLog().log(LogType::info, "flood " + std::to_string(line));
        settle();
    }
    ASSERT_TRUE(showsRows(panel, 31));
    EXPECT_GE(takes, 2);
    EXPECT_LE(takes, 4);
}

TEST_F(StatusAndLogTest, NoLanguageSwitchWithoutALocalisation) {
    EXPECT_EQ(status().language(), nullptr);
}

class LanguageSwitchTest : public WindowFixture {};

TEST_F(LanguageSwitchTest, TheWindowSwitchesItsLanguageAndRemembersIt) {
    {
        QSettings store;
        rememberedLanguage.setValue(store, QStringLiteral("ko"));
    }
    Localisation texts;
    localisation = &texts;
    server().setNetworkState(NetworkState::good);
    ASSERT_NE(window().workingView(), nullptr);
    EXPECT_EQ(app().windowTitle(), QStringLiteral("탈리 서버"));
    QComboBox* language = window().workingView()->status()->language();
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->currentData().toString(), QStringLiteral("ko"));

    emit language->activated(language->findData(QStringLiteral("en")));
    settle();
    EXPECT_EQ(app().windowTitle(), QStringLiteral("Tally Server"));
    ASSERT_NE(window().workingView(), nullptr);
    EXPECT_EQ(window().workingView()->statusPanel()->title(), QStringLiteral("Server status"));
    EXPECT_EQ(window().workingView()->status()->language()->currentData().toString(),
              QStringLiteral("en"));
    EXPECT_EQ(rememberedLanguage.value(), QStringLiteral("en"));
    closeApp();
}

// The switch rebuilds the working view and with it the shortcut handler: the new one must take
// the keyboard, and the old one must neither keep it (a light told twice) nor take it away from
// the new one when it goes (a light not told at all).
TEST_F(LanguageSwitchTest, EachGlobalShortcutFiresOnceAfterTheWindowIsRebuilt) {
    constexpr int vkControlLeft = 0xA2;
    constexpr int vkDigit1 = 0x31;
    {
        QSettings store;
        rememberedLanguage.setValue(store, QStringLiteral("ko"));
    }
    Localisation texts;
    localisation = &texts;
    Shortcut& shortcuts = container().notifier(shortcutProvider);
    connect("A");
    shortcuts.setShortcuts({.id = "A",
                            .previewKeySets = {{KeySet{logicalKey(KeyCode::controlLeft),
                                                       logicalKey(KeyCode::digit1)}}}});
    server().setNetworkState(NetworkState::good);
    // First as the window starts, then after each switch.
    for (const char* code : {"ko", "en", "ko", "en"}) {
        ASSERT_NE(window().workingView(), nullptr);
        QComboBox* language = window().workingView()->status()->language();
        if (language->currentData().toString() != QString::fromLatin1(code)) {
            emit language->activated(language->findData(QString::fromLatin1(code)));
            settle();
            ASSERT_NE(window().workingView(), nullptr);
        }
        ASSERT_EQ(window().workingView()->status()->language()->currentData().toString(),
                  QString::fromLatin1(code));
        controller().setPreview("A", false);
        forgetWhatWasSent();

        keyboard.press(vkControlLeft);
        keyboard.press(vkDigit1);
        keyboard.release(vkDigit1);
        keyboard.release(vkControlLeft);
        EXPECT_EQ(stateOf("A"), ordelle::DeviceState::preview) << code;
        EXPECT_EQ(lights().sent,
                  (std::vector<std::pair<std::string, std::string>>{
                      {"A", R"({"id":"A","type":"state","body":{"state":"preview"}})"}}))
            << code;
    }
    closeApp();
}

}  // namespace
}  // namespace app::testing_window
