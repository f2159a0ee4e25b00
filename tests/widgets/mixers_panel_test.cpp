#include "app/routes/mixers_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/controllers/mixer_follower.h"
#include "app/providers/followed_mixer_inputs_provider.h"
#include "app/providers/shortcut_provider.h"
#include "app/routes/lights_panel.h"
#include "app/routes/working_view.h"
#include "app/utils/translation.h"
#include "app/widgets/ask_dialog.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/mixer_dialog.h"
#include "app/widgets/mixer_row.h"
#include "app/widgets/status_dot.h"
#include "app/widgets/tally_light_container.h"
#include "app/widgets/theme.h"
#include "tests/widgets/window_fixture.h"

namespace app::testing_window {
namespace {

using mixers::MixerSource;

class MixersPanelTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        container().read(mixerFollowerProvider);
        server().setNetworkState(NetworkState::good);
        ASSERT_NE(window().workingView(), nullptr);
    }

    MixersPanel& panel() { return *window().workingView()->mixers(); }
    Mixers& mixerList() { return container().notifier(mixersProvider); }

    MixerDialog* openAddDialog() {
        panel().addButton()->click();
        auto* dialog = dynamic_cast<MixerDialog*>(panel().openDialog());
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    static void choose(QComboBox* box, MixerKind kind) {
        box->setCurrentIndex(box->findData(static_cast<int>(kind)));
    }
    QString onlyMixerId() {
        EXPECT_EQ(mixerList().connections().size(), 1U);
        return mixerList().connections().empty() ? QString() : mixerList().connections()[0].id;
    }
};

TEST_F(MixersPanelTest, AMixerAddedInTheDialogRunsAndItsRowShowsItsStatusAndProblem) {
    MixerDialog* dialog = openAddDialog();
    ASSERT_NE(dialog, nullptr);
    choose(dialog->kind(), MixerKind::vmix);
    EXPECT_EQ(dialog->port()->value(), 8099);
    EXPECT_TRUE(dialog->password()->isHidden());
    dialog->host()->setText(QStringLiteral("198.18.0.5"));
    dialog->saveButton()->click();
    settle();

    const QString id = onlyMixerId();
    MixerRow* row = panel().rowOf(id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->title()->fullText(), QStringLiteral("vMix 198.18.0.5:8099"));
    EXPECT_EQ(row->dot()->color(), theme::hostUp());
    EXPECT_TRUE(row->problem()->isHidden());

    ASSERT_EQ(mixers.size(), 1U);
    mixers[0]->fail({.key = "text_mixer_err_unreachable", .detail = ""});
    EXPECT_EQ(row->dot()->color(), theme::hostDown());
    EXPECT_FALSE(row->problem()->isHidden());
    EXPECT_EQ(row->problem()->text(), QString::fromStdString(tr("text_mixer_err_unreachable")));
}

TEST_F(MixersPanelTest, TheDialogRefusesWhatCannotBeUsedAndStaysOpen) {
    MixerDialog* dialog = openAddDialog();
    ASSERT_NE(dialog, nullptr);
    choose(dialog->kind(), MixerKind::tsl5Udp);
    EXPECT_FALSE(dialog->liveTally()->isHidden());
    dialog->host()->setText(QStringLiteral("mixer.lan"));
    dialog->saveButton()->click();
    settle();
    EXPECT_TRUE(mixerList().connections().empty());
    EXPECT_EQ(panel().openDialog(), dialog);
    EXPECT_EQ(dialog->errorLine()->text(),
              QStringLiteral("* ") + QString::fromStdString(tr("text_mixer_err_needs_address")));

    dialog->host()->setText(QStringLiteral("198.18.0.7"));
    dialog->previewTally()->setCurrentIndex(dialog->liveTally()->currentIndex());
    dialog->saveButton()->click();
    EXPECT_EQ(dialog->errorLine()->text(),
              QStringLiteral("* ") + QString::fromStdString(tr("text_mixer_err_same_tally")));
    dialog->cancelButton()->click();
    settle();
    EXPECT_TRUE(mixerList().connections().empty());
}

TEST_F(MixersPanelTest, APasswordIsAskedOnlyForOBSAndLeftAsItWasWhenTheFieldStaysEmpty) {
    MixerDialog* dialog = openAddDialog();
    ASSERT_NE(dialog, nullptr);
    choose(dialog->kind(), MixerKind::obs);
    EXPECT_EQ(dialog->port()->value(), 4455);
    EXPECT_FALSE(dialog->password()->isHidden());
    EXPECT_EQ(dialog->password()->echoMode(), QLineEdit::Password);
    dialog->host()->setText(QStringLiteral("obs-pc"));
    dialog->password()->setText(QStringLiteral("s3cret"));
    dialog->saveButton()->click();
    ASSERT_TRUE(dialog->answer().has_value());
    EXPECT_EQ(dialog->answer()->password, QStringLiteral("s3cret"));
    settle();

    const QString id = onlyMixerId();
    panel().rowOf(id)->editButton()->click();
    auto* edit = dynamic_cast<MixerDialog*>(panel().openDialog());
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->password()->text().isEmpty());
    edit->port()->setValue(4456);
    edit->saveButton()->click();
    ASSERT_TRUE(edit->answer().has_value());
    EXPECT_EQ(edit->answer()->password, std::nullopt);
    settle();
    EXPECT_EQ(mixerList().connection(id)->port, 4456);
}

TEST_F(MixersPanelTest, TheFollowSwitchAndTheRemovalReachTheMixers) {
    const QString id = mixerList().add({.kind = MixerKind::vmix, .host = "vmix", .port = 8099}, {});
    settle();
    MixerRow* row = panel().rowOf(id);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->followBox()->isChecked());
    row->followBox()->click();
    EXPECT_FALSE(mixerList().connection(id)->follow);

    row->removeButton()->click();
    auto* ask = dynamic_cast<AskDialog*>(panel().openDialog());
    ASSERT_NE(ask, nullptr);
    ask->confirmButton()->click();
    settle();
    EXPECT_TRUE(mixerList().connections().empty());
    EXPECT_EQ(panel().rowOf(id), nullptr);
}

TEST_F(MixersPanelTest, ACardsMenuOffersTheMixersInputsAndTheLightFollowsThoseTicked) {
    connect("A");
    const QString id = mixerList().add({.kind = MixerKind::vmix, .host = "vmix", .port = 8099}, {});
    ASSERT_EQ(mixers.size(), 1U);
    mixers[0]->say({{.key = "1", .title = "Cam 1", .onAir = false, .onPreview = false},
                    {.key = "2", .title = "Cam 2", .onAir = true, .onPreview = false}});
    container().notifier(followedMixerInputsProvider).set("A", {{id, "9"}});

    TallyLightContainer* card = window().workingView()->lights()->cardOf("A");
    ASSERT_NE(card, nullptr);
    card->selectFollowedInputs();
    ASSERT_EQ(dialogs.opened, (std::vector<std::string>{"follows input 0"}));
    std::vector<std::pair<QString, bool>> offered;
    for (const InputChoice& choice : dialogs.inputChoices) {
        EXPECT_EQ(choice.mixer, QStringLiteral("vMix vmix:8099"));
        offered.emplace_back(choice.title, choice.followed);
    }
    const QString notSeen = QString::fromStdString(tr("text_input_not_seen"));
    EXPECT_EQ(offered, (std::vector<std::pair<QString, bool>>{
                           {QStringLiteral("1 \u00B7 Cam 1"), false},
                           {QStringLiteral("2 \u00B7 Cam 2"), false},
                           {QStringLiteral("9 (") + notSeen + QLatin1Char(')'), true}}));
    EXPECT_TRUE(container().notifier(shortcutProvider).isEditing());

    dialogs.followedAnswer(FollowedInputs{{id, "2"}});
    EXPECT_FALSE(container().notifier(shortcutProvider).isEditing());
    EXPECT_EQ(container().notifier(followedMixerInputsProvider).of("A"),
              (FollowedInputs{{id, "2"}}));
    EXPECT_EQ(stateOf("A"), ordelle::DeviceState::live);
}

}  // namespace
}  // namespace app::testing_window
