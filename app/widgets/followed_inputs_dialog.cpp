#include "app/widgets/followed_inputs_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/widgets/answer_buttons.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/theme.h"
#include "app/widgets/tr_text.h"
#include "app/widgets/window_modal.h"

namespace app {

namespace {

// The role under which an input's item keeps its place in the choices.
constexpr int choiceRole = Qt::UserRole;

}  // namespace

FollowedInputsDialog::FollowedInputsDialog(const std::string& nickname,
                                           std::vector<InputChoice> choices, QWidget* parent)
    : QDialog(parent),
      m_choices(std::move(choices)),
      m_list(new QListWidget),
      m_empty(new QLabel(trText("text_no_mixer_inputs"))),
      m_cancel(new QPushButton(trText("btn_cancel"))),
      m_confirm(new QPushButton(trText("btn_confirm"))) {
    // Named, as the dialog may outlive the card it was opened from.
    const QString heading =
        trText("text_follows_input") + QStringLiteral(": ") + QString::fromStdString(nickname);
    setWindowTitle(heading);
    theme::paintSurface(*this);
    auto* title = new ElidedLabel(heading);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);

    // Titles come from the mixers: shown as plain text, never as markup, which a list item is.
    QString mixer;
    for (std::size_t index = 0; index < m_choices.size(); ++index) {
        const InputChoice& choice = m_choices[index];
        if (index == 0 || choice.mixer != mixer) {
            mixer = choice.mixer;
            auto* group = new QListWidgetItem(mixer, m_list);
            QFont bold = group->font();
            bold.setBold(true);
            group->setFont(bold);
            group->setFlags(Qt::ItemIsEnabled);
        }
        auto* item = new QListWidgetItem(QStringLiteral("    ") + choice.title, m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(choice.followed ? Qt::Checked : Qt::Unchecked);
        item->setData(choiceRole, static_cast<qulonglong>(index));
    }
    m_list->setMinimumSize(320, 280);
    m_list->setVisible(!m_choices.empty());
    m_empty->setWordWrap(true);
    m_empty->setVisible(m_choices.empty());

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        FollowedInputs ticked;
        for (int row = 0; row < m_list->count(); ++row) {
            const QListWidgetItem* item = m_list->item(row);
            if (item->checkState() == Qt::Checked) {
                ticked.push_back(m_choices[item->data(choiceRole).toULongLong()].input);
            }
        }
        m_answer = std::move(ticked);
        accept();
    });

    auto* column = new QVBoxLayout(this);
    column->addWidget(title);
    column->addWidget(m_list, 1);
    column->addWidget(m_empty);
    column->addLayout(answerButtons(m_cancel, m_confirm));
}

FollowedInputsDialog* FollowedInputsDialog::ask(QWidget* parent, const std::string& nickname,
                                                std::vector<InputChoice> choices,
                                                Answered answered) {
    auto* dialog = new FollowedInputsDialog(nickname, std::move(choices), parent);
    openWindowModal(dialog,
                    [dialog, answered = std::move(answered)] { answered(dialog->m_answer); });
    return dialog;
}

}  // namespace app
