// The light's dialogs on a real X display, in English and in Korean: the nickname dialog with its
// error line and the colour picker once it has slid into place, each written as a screenshot of
// the whole screen; the status panel with its mark of box writes that fail and with the tally
// page's QR code; and key caps.
// The picker's swatches are read back from the screen, so a dialog that stays transparent or
// off its place after its opening fails.
//
//   dialog_screenshots OUTPUT_DIR     (on the display that DISPLAY names)
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

#include "app/routes/status_panel.h"
#include "app/utils/translation.h"
#include "app/widgets/color_picker_dialog.h"
#include "app/widgets/color_swatch.h"
#include "app/widgets/followed_inputs_dialog.h"
#include "app/widgets/live_key_field.h"
#include "app/widgets/mixer_dialog.h"
#include "app/widgets/mixer_row.h"
#include "app/widgets/nickname_dialog.h"
#include "app/widgets/qr_code_view.h"
#include "app/widgets/theme.h"
#include "app/widgets/tr_text.h"
#include "platform/connectivity/fake_connectivity.h"

namespace {

QImage screenshot(const QDir& output, const QString& name) {
    QTest::qWait(200);  // for the X server to draw what it was sent
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    screen.save(output.filePath(name + QStringLiteral(".png")));
    return screen;
}

bool showsSwatchesInPlace(const QImage& screen, const app::ColorPickerDialog& dialog) {
    bool all = true;
    for (const app::ColorSwatch* swatch : dialog.colorSwatches()) {
        // Beside the middle, where a check mark may be drawn.
        const QPoint corner = swatch->mapToGlobal(QPoint(6, 6));
        if (screen.pixelColor(corner) != QColor::fromRgba(swatch->color())) {
            std::fprintf(stderr, "swatch %08x shows %s at %d,%d\n", swatch->color(),
                         qPrintable(screen.pixelColor(corner).name()), corner.x(), corner.y());
            all = false;
        }
    }
    return all;
}

// Both dialogs in one language; false when they did not show as they should.
bool takeScreenshots(QWidget& window, const QDir& output, const QString& language) {
    app::NicknameDialog* nickname =
        app::NicknameDialog::ask(&window, "Cam 1", [](std::optional<std::string>) {});
    if (!QTest::qWaitForWindowExposed(nickname)) {
        std::fprintf(stderr, "the nickname dialog did not show\n");
        return false;
    }
    nickname->confirmButton()->click();  // the same nickname: the error line shows
    screenshot(output, "nickname_dialog_" + language);
    nickname->reject();

    app::ColorPickerDialog* picker =
        app::ColorPickerDialog::pick(&window, app::ColorDialogType::preview, 0xFFFFEB3B, 0xFF4CAF50,
                                     [](std::optional<ordelle::Color>) {});
    if (!QTest::qWaitForWindowExposed(picker)) {
        std::fprintf(stderr, "the colour picker did not show\n");
        return false;
    }
    screenshot(output, "color_picker_opening_" + language);
    if (!QTest::qWaitFor(
            [picker] { return picker->slide()->state() == QAbstractAnimation::Stopped; }, 5'000)) {
        std::fprintf(stderr, "the colour picker's opening did not end\n");
        return false;
    }
    const bool shown =
        showsSwatchesInPlace(screenshot(output, "color_picker_" + language), *picker);
    // The live colour picked for preview: OK goes off and the line says why.
    QTest::mouseClick(picker->colorSwatches()[9], Qt::LeftButton);
    screenshot(output, "color_picker_same_colour_" + language);
    picker->reject();
    return shown;
}

// The status panel after a write of the boxes failed (a full disk); false when the mark is not
// there to see.
bool takeStatusPanelScreenshot(QWidget& window, const QDir& output, const QString& language) {
    connectivity::FakeConnectivity connectivity;
    app::StatusPanel panel(
        connectivity.factory(),
        [] {
            return std::vector<app::NetworkInterfaceAddresses>{
                {"eth0", {{.text = "198.18.0.1", .ipv4 = true}}}};
        },
        nullptr, &window);
    panel.showHosts(true, true, 5123);
    panel.showBoxWrites({.failure = "Writing to tally_light_box.hive failed: File too large"});
    panel.setGeometry(20, 20, 860, 260);
    panel.show();
    screenshot(output, "status_panel_box_writes_" + language);
    if (!panel.boxWritesMark()->isVisible()) {
        std::fprintf(stderr, "the mark of failing box writes did not show\n");
        return false;
    }
    panel.pageCodeButton()->click();
    panel.setGeometry(20, 20, 860, 380);
    screenshot(output, "status_panel_qr_code_" + language);
    if (!panel.pageCode()->isVisible()) {
        std::fprintf(stderr, "the tally page's QR code did not show\n");
        return false;
    }
    return true;
}

// The mixers' rows in their three states, and the dialogs that add a mixer and pick the inputs a
// light follows; false when a dialog did not show.
bool takeMixerScreenshots(QWidget& window, const QDir& output, const QString& language) {
    QWidget rows(&window);
    auto* column = new QVBoxLayout(&rows);
    const app::MixerRowView views[] = {
        {.title = QStringLiteral("vMix 198.18.0.5:8099"),
         .statusColor = app::theme::hostUp(),
         .status = app::trText("text_mixer_connected"),
         .problem = {},
         .follow = true},
        {.title = QStringLiteral("TSL 5.0 (UDP) 198.18.0.7:8900"),
         .statusColor = app::theme::waiting(),
         .status = app::trText("text_mixer_waiting"),
         .problem = {},
         .follow = false},
        {.title = QStringLiteral("OBS obs-pc:4455"),
         .statusColor = app::theme::hostDown(),
         .status = app::trText("text_mixer_failed"),
         .problem = QString::fromStdString(app::tr("text_mixer_err_obs_wrong_password")),
         .follow = true},
    };
    for (const app::MixerRowView& view : views) {
        auto* row = new app::MixerRow;
        row->display(view);
        column->addWidget(row);
    }
    rows.setGeometry(20, 20, 600, 160);
    rows.show();
    screenshot(output, "mixer_rows_" + language);
    rows.hide();

    app::MixerDialog* mixer = app::MixerDialog::ask(
        &window,
        app::MixerConnection{
            .id = "a", .kind = app::MixerKind::obs, .host = "obs-pc", .port = 4455},
        [](std::optional<app::MixerAnswer>) {});
    if (!QTest::qWaitForWindowExposed(mixer)) {
        std::fprintf(stderr, "the mixer dialog did not show\n");
        return false;
    }
    mixer->host()->clear();
    mixer->saveButton()->click();  // no address: the error line shows
    screenshot(output, "mixer_dialog_" + language);
    mixer->reject();

    std::vector<app::InputChoice> choices;
    for (int input = 1; input <= 4; ++input) {
        choices.push_back({.input = {QStringLiteral("a"), QString::number(input)},
                           .mixer = QStringLiteral("vMix 198.18.0.5:8099"),
                           .title = QStringLiteral("%1 \u00B7 Cam %1").arg(input),
                           .followed = input == 2 || input == 4});
    }
    choices.push_back({.input = {QStringLiteral("b"), QStringLiteral("Cam 2")},
                       .mixer = QStringLiteral("OBS obs-pc:4455"),
                       .title = QStringLiteral("Cam 2"),
                       .followed = false});
    app::FollowedInputsDialog* inputs = app::FollowedInputsDialog::ask(
        &window, "Cam 2", std::move(choices), [](std::optional<app::FollowedInputs>) {});
    if (!QTest::qWaitForWindowExposed(inputs)) {
        std::fprintf(stderr, "the dialog of followed inputs did not show\n");
        return false;
    }
    screenshot(output, "followed_inputs_dialog_" + language);
    inputs->reject();
    return true;
}

// The live key field with a modifier, an arrow and a letter's keys, for their caps to be read.
void takeKeyCapsScreenshot(QWidget& window, const QDir& output, const QString& language) {
    app::LiveKeyField field(&window);
    field.setKeyCaps({"\u2303", "\u21E7", "\u2191", "F5", "1"});
    field.setGeometry(20, 20, 400, 40);
    field.show();
    screenshot(output, "key_caps_" + language);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dialog_screenshots OUTPUT_DIR\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));

    QWidget window;
    window.setWindowTitle(QStringLiteral("tally_server"));
    window.setGeometry(40, 40, 900, 760);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window did not show\n");
        return 1;
    }
    bool shown = true;
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("ko")}) {
        QTranslator texts;
        if (!texts.load(QStringLiteral(":/i18n/tally_%1.qm").arg(language))) {
            std::fprintf(stderr, "no texts in %s\n", qPrintable(language));
            return 1;
        }
        QCoreApplication::installTranslator(&texts);
        shown = takeScreenshots(window, output, language) && shown;
        shown = takeStatusPanelScreenshot(window, output, language) && shown;
        takeKeyCapsScreenshot(window, output, language);
        shown = takeMixerScreenshots(window, output, language) && shown;
        QCoreApplication::removeTranslator(&texts);
    }
    return shown ? 0 : 1;
}
