#include "app/widgets/mixer_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/utils/mixer_settings.h"
#include "app/widgets/answer_buttons.h"
#include "app/widgets/theme.h"
#include "app/widgets/tr_text.h"
#include "app/widgets/window_modal.h"

namespace app {

namespace {

using mixers::TslColor;

QComboBox* tallyChoice(TslColor chosen) {
    auto* box = new QComboBox;
    box->addItem(trText("text_tally_red"), QVariant::fromValue(static_cast<int>(TslColor::red)));
    box->addItem(trText("text_tally_green"),
                 QVariant::fromValue(static_cast<int>(TslColor::green)));
    box->addItem(trText("text_tally_amber"),
                 QVariant::fromValue(static_cast<int>(TslColor::amber)));
    box->setCurrentIndex(box->findData(static_cast<int>(chosen)));
    return box;
}

TslColor tallyOf(const QComboBox& box) {
    return static_cast<TslColor>(box.currentData().toInt());
}

}  // namespace

MixerDialog::MixerDialog(std::optional<MixerConnection> editing, QWidget* parent)
    : QDialog(parent),
      m_editing(std::move(editing)),
      m_kind(new QComboBox),
      m_host(new QLineEdit),
      m_port(new QSpinBox),
      m_passwordLabel(new QLabel(trText("text_mixer_password"))),
      m_password(new QLineEdit),
      m_tallyLabel(new QLabel(trText("text_mixer_tally_colors"))),
      m_tallies(new QWidget),
      m_liveTally(tallyChoice(m_editing ? m_editing->colors.live : TslColor::red)),
      m_previewTally(tallyChoice(m_editing ? m_editing->colors.preview : TslColor::green)),
      m_follow(new QCheckBox(trText("text_mixer_follow"))),
      m_error(new QLabel),
      m_cancel(new QPushButton(trText("btn_cancel"))),
      m_save(new QPushButton(trText("btn_confirm"))) {
    setWindowTitle(trText(m_editing ? "text_mixer_edit" : "text_mixer_add"));
    theme::paintSurface(*this);

    const MixerConnection shown = m_editing.value_or(MixerConnection{});
    for (const MixerKind kind : allMixerKinds) {
        m_kind->addItem(productName(kind), QVariant::fromValue(static_cast<int>(kind)));
    }
    m_kind->setCurrentIndex(m_kind->findData(static_cast<int>(shown.kind)));
    m_host->setText(shown.host);
    m_host->setMaxLength(253);
    m_host->setMinimumWidth(240);
    m_port->setRange(1, 65'535);
    m_port->setValue(m_editing ? shown.port : defaultPort(shown.kind));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(256);
    if (m_editing) {
        m_password->setPlaceholderText(trText("text_mixer_password_unchanged"));
    }
    m_follow->setChecked(shown.follow);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    QPalette palette = m_error->palette();
    palette.setColor(QPalette::WindowText, theme::errorText());
    m_error->setPalette(palette);
    m_error->hide();

    auto* tallies = new QHBoxLayout(m_tallies);
    tallies->setContentsMargins(0, 0, 0, 0);
    tallies->addWidget(new QLabel(trText("text_mixer_live")));
    tallies->addWidget(m_liveTally);
    tallies->addSpacing(12);
    tallies->addWidget(new QLabel(trText("text_mixer_preview")));
    tallies->addWidget(m_previewTally);
    tallies->addStretch();

    auto* form = new QFormLayout;
    form->addRow(trText("text_mixer_kind"), m_kind);
    form->addRow(trText("text_mixer_address"), m_host);
    form->addRow(trText("text_mixer_port"), m_port);
    form->addRow(m_passwordLabel, m_password);
    form->addRow(m_tallyLabel, m_tallies);
    form->addRow(QString(), m_follow);

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(m_error);
    column->addLayout(answerButtons(m_cancel, m_save));

    int previous = m_kind->currentIndex();
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this, previous](int) mutable {
        showKind(static_cast<MixerKind>(m_kind->itemData(previous).toInt()));
        previous = m_kind->currentIndex();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    showKind(shown.kind);
    m_host->setFocus();
}

MixerDialog* MixerDialog::ask(QWidget* parent, std::optional<MixerConnection> editing,
                              Answered answered) {
    auto* dialog = new MixerDialog(std::move(editing), parent);
    openWindowModal(dialog,
                    [dialog, answered = std::move(answered)] { answered(dialog->m_answer); });
    return dialog;
}

MixerKind MixerDialog::chosenKind() const {
    return static_cast<MixerKind>(m_kind->currentData().toInt());
}

void MixerDialog::showKind(MixerKind previous) {
    const MixerKind kind = chosenKind();
    if (m_port->value() == defaultPort(previous)) {
        m_port->setValue(defaultPort(kind));
    }
    m_passwordLabel->setVisible(takesPassword(kind));
    m_password->setVisible(takesPassword(kind));
    const bool tsl = listensForMixer(kind);
    m_tallyLabel->setVisible(tsl);
    m_tallies->setVisible(tsl);
    m_host->setPlaceholderText(trText(tsl ? "text_mixer_address_tsl" : "text_mixer_address_hint"));
    adjustSize();
}

void MixerDialog::save() {
    MixerConnection mixer = m_editing.value_or(MixerConnection{});
    mixer.kind = chosenKind();
    mixer.host = m_host->text().trimmed();
    mixer.port = static_cast<std::uint16_t>(m_port->value());
    mixer.follow = m_follow->isChecked();
    mixer.colors = {.live = tallyOf(*m_liveTally), .preview = tallyOf(*m_previewTally)};
    if (const std::optional<std::string> refusal = settings::mixerConnectionRefusal(mixer)) {
        m_error->setText(QStringLiteral("* ") + trText(*refusal));
        m_error->show();
        adjustSize();
        return;
    }
    std::optional<QString> password;
    if (takesPassword(mixer.kind) && (!m_editing || !m_password->text().isEmpty())) {
        password = m_password->text();
    }
    m_answer = MixerAnswer{.mixer = mixer, .password = password};
    accept();
}

}  // namespace app
