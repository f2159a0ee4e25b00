#include "app/routes/mixers_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/providers/mixers_provider.h"
#include "app/utils/translation.h"
#include "app/widgets/ask_dialog.h"
#include "app/widgets/glyph_icon.h"
#include "app/widgets/mixer_dialog.h"
#include "app/widgets/mixer_row.h"
#include "app/widgets/theme.h"
#include "app/widgets/tr_text.h"

namespace app {

namespace {

using mixers::MixerStatus;

QColor statusColor(MixerStatus status) {
    switch (status) {
        case MixerStatus::connected:
            return theme::hostUp();
        case MixerStatus::waiting:
            return theme::waiting();
        case MixerStatus::failed:
            return theme::hostDown();
        case MixerStatus::stopped:
            break;
    }
    return theme::secondaryText();
}

const char* statusKey(MixerStatus status) {
    switch (status) {
        case MixerStatus::connected:
            return "text_mixer_connected";
        case MixerStatus::waiting:
            return "text_mixer_waiting";
        case MixerStatus::failed:
            return "text_mixer_failed";
        case MixerStatus::stopped:
            break;
    }
    return "text_mixer_stopped";
}

}  // namespace

MixersPanel::MixersPanel(state::Container& container, QWidget* parent)
    : QWidget(parent),
      m_container(container),
      m_mixers(container.notifier(mixersProvider)),
      m_add(new QPushButton(glyphIcon(QStringLiteral("+")), trText("text_mixer_add"))),
      m_rows(new QVBoxLayout) {
    m_add->setFocusPolicy(Qt::NoFocus);
    m_add->setFlat(true);
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(trText("text_mixers") + QStringLiteral(":")));
    heading->addStretch();
    heading->addWidget(m_add);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(2);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addLayout(heading);
    column->addLayout(m_rows);

    for (const MixerConnection& mixer : m_mixers.connections()) {
        showMixer(mixer.id);
    }
    connect(m_add, &QPushButton::clicked, this, &MixersPanel::add);
    connect(&m_mixers, &Mixers::mixerAdded, this, &MixersPanel::showMixer);
    connect(&m_mixers, &Mixers::mixerChanged, this, &MixersPanel::showMixer);
    connect(&m_mixers, &Mixers::mixerRemoved, this, &MixersPanel::dropRow);
}

MixerRow* MixersPanel::rowOf(const QString& id) const {
    const auto found = m_rowById.find(id);
    return found == m_rowById.end() ? nullptr : found->second;
}

void MixersPanel::showMixer(const QString& id) {
    const std::optional<MixerConnection> mixer = m_mixers.connection(id);
    if (!mixer) {
        return;
    }
    MixerRow* row = rowOf(id);
    if (row == nullptr) {
        row = new MixerRow;
        m_rows->addWidget(row);
        m_rowById.emplace(id, row);
        connect(row, &MixerRow::followToggled, this,
                [this, id](bool follow) { m_mixers.setFollow(id, follow); });
        connect(row, &MixerRow::editAsked, this, [this, id] { edit(id); });
        connect(row, &MixerRow::removeAsked, this, [this, id] { askToRemove(id); });
    }
    const mixers::MixerInput* input = m_mixers.input(id);
    const MixerStatus status = input != nullptr ? input->status() : MixerStatus::waiting;
    QString problem = m_mixers.secretProblem(id);
    if (input != nullptr && !input->problem().empty()) {
        problem = mixers::problemText(input->problem());
    }
    row->display({.title = mixerTitle(*mixer),
                  .statusColor = statusColor(status),
                  .status = trText(statusKey(status)),
                  .problem = problem,
                  .follow = mixer->follow});
}

void MixersPanel::dropRow(const QString& id) {
    const auto found = m_rowById.find(id);
    if (found != m_rowById.end()) {
        delete found->second;
        m_rowById.erase(found);
    }
}

void MixersPanel::add() {
    Mixers& mixers = m_mixers;
    m_open = MixerDialog::ask(window(), std::nullopt, [&mixers](std::optional<MixerAnswer> answer) {
        if (answer) {
            mixers.add(answer->mixer, answer->password.value_or(QString()));
        }
    });
}

void MixersPanel::edit(const QString& id) {
    Mixers& mixers = m_mixers;
    m_open = MixerDialog::ask(window(), m_mixers.connection(id),
                              [&mixers](std::optional<MixerAnswer> answer) {
                                  if (answer) {
                                      mixers.update(answer->mixer, answer->password);
                                  }
                              });
}

void MixersPanel::askToRemove(const QString& id) {
    const std::optional<MixerConnection> mixer = m_mixers.connection(id);
    if (!mixer) {
        return;
    }
    Mixers& mixers = m_mixers;
    m_open = AskDialog::ask(window(), forgetIcon(), trText("text_mixer_remove"),
                            QString::fromStdString(app::tr("text_ask_remove_mixer_1",
                                                           {mixerTitle(*mixer).toStdString()})),
                            [&mixers, id](std::optional<bool> answer) {
                                if (answer == true) {
                                    mixers.remove(id);
                                }
                            });
}

}  // namespace app
