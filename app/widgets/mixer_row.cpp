#include "app/widgets/mixer_row.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/widgets/elided_label.h"
#include "app/widgets/glyph_icon.h"
#include "app/widgets/status_dot.h"
#include "app/widgets/theme.h"
#include "app/widgets/tr_text.h"

namespace app {

namespace {

// Buttons of the status take no focus: the operator's keys belong to the lights.
QToolButton* rowButton(const QIcon& icon, const QString& tip) {
    auto* button = new QToolButton;
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(tip);
    return button;
}

}  // namespace

MixerRow::MixerRow(QWidget* parent)
    : QWidget(parent),
      m_dot(new StatusDot),
      m_title(new ElidedLabel),
      m_follow(new QCheckBox(trText("text_mixer_follow"))),
      m_edit(rowButton(editIcon(), trText("text_mixer_edit"))),
      m_remove(rowButton(forgetIcon(), trText("text_mixer_remove"))),
      m_problem(new QLabel) {
    m_follow->setFocusPolicy(Qt::NoFocus);
    m_follow->setToolTip(trText("text_tp_mixer_follow"));
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setWordWrap(true);
    QPalette palette = m_problem->palette();
    palette.setColor(QPalette::WindowText, theme::errorText());
    m_problem->setPalette(palette);
    m_problem->hide();

    connect(m_follow, &QCheckBox::toggled, this, &MixerRow::followToggled);
    connect(m_edit, &QToolButton::clicked, this, &MixerRow::editAsked);
    connect(m_remove, &QToolButton::clicked, this, &MixerRow::removeAsked);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_dot);
    row->addSpacing(4);
    row->addWidget(m_title, 1);
    row->addWidget(m_follow);
    row->addWidget(m_edit);
    row->addWidget(m_remove);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(row);
    column->addWidget(m_problem);
}

void MixerRow::display(const MixerRowView& view) {
    m_dot->setColor(view.statusColor);
    m_dot->setToolTip(view.status);
    m_title->setFullText(view.title);
    m_title->setToolTip(view.status);
    {
        // Shown as it is, not as an operator's click: no followToggled goes out.
        const QSignalBlocker quiet(m_follow);
        m_follow->setChecked(view.follow);
    }
    m_problem->setText(view.problem);
    m_problem->setVisible(!view.problem.isEmpty());
}

}  // namespace app
