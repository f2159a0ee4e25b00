#include "app/widgets/shortcut_dialog.h"

#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/controllers/shortcut_editor.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/glyph_icon.h"
#include "app/widgets/key_capture_field.h"
#include "app/widgets/shortcut_dialog_parts.h"
#include "app/widgets/theme.h"
#include "app/widgets/tr_text.h"

namespace app {
namespace {

constexpr int deleteIconSize = 20;
constexpr int dialogWidth = 400;

// What the own check of the edited key sets found.
enum class OwnClash { none, duplicated, duplicatedWithLive };

// Each set, in order, against every set before it, then against the live key set; the first
// finding wins. Equal sets would collapse into one shortcut when stored, and the live key set
// would take a preview's keys for the cut, so both are refused rather than stored silently.
OwnClash findOwnClash(const std::vector<KeySet>& sets, const KeySet& live) {
    for (auto set = sets.begin(); set != sets.end(); ++set) {
        if (std::find(sets.begin(), set, *set) != set) {
            return OwnClash::duplicated;
        }
        if (!live.empty() && *set == live) {
            return OwnClash::duplicatedWithLive;
        }
    }
    return OwnClash::none;
}

}  // namespace

ShortcutDialog::ShortcutDialog(ShortcutEditor& editor, std::string lightId, QWidget* parent)
    : QDialog(parent),
      m_editor(editor),
      m_lightId(std::move(lightId)),
      m_rows(new QVBoxLayout),
      m_add(new QPushButton(trText("btn_add_shortcut"))),
      m_duplicatedWarning(warningLine()),
      m_duplicatedWithLiveWarning(warningLine()),
      m_existsWarning(warningLine()),
      m_cancel(new QPushButton(trText("btn_cancel"))),
      m_confirm(new QPushButton(trText("btn_confirm"))) {
    setModal(true);
    // Named, as the dialog may outlive the card it was opened from.
    const QString heading = trText("text_set_preview_shortcut") + QStringLiteral(": ") +
                            QString::fromStdString(m_editor.nicknameOf(m_lightId));
    setWindowTitle(heading);
    // One look for every dialog: the white surface of the nickname dialog and the picker.
    theme::paintSurface(*this);
    setMinimumWidth(dialogWidth);
    setMaximumWidth(dialogWidth);

    m_duplicatedWarning->setText(trText("text_err_duplicated_shortcuts"));
    m_duplicatedWithLiveWarning->setText(trText("text_err_duplicated_shortcut"));
    keepFocusOnClick(m_add);
    connect(m_add, &QPushButton::clicked, this, [this] { addUnit({}); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirm(); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(shortcutDialogTitle(heading));
    column->addLayout(m_rows);
    column->addWidget(m_add, 0, Qt::AlignLeft);
    column->addWidget(m_duplicatedWarning);
    column->addWidget(m_duplicatedWithLiveWarning);
    column->addWidget(m_existsWarning);
    // Room that a warning leaves when it goes is taken here, so that the rows stay put.
    column->addStretch(1);
    column->addLayout(dialogActions(m_cancel, m_confirm));

    for (const KeySet& keys : m_editor.previewKeySets(m_lightId)) {
        addUnit(keys);
    }
    if (m_units.empty()) {
        addUnit({});
    }
}

std::vector<KeyCaptureField*> ShortcutDialog::fields() const {
    std::vector<KeyCaptureField*> fields;
    for (const ShortcutUnit& unit : m_units) {
        fields.push_back(unit.field);
    }
    return fields;
}

void ShortcutDialog::addUnit(const KeySet& keys) {
    auto* row = new QWidget;
    auto* field = new KeyCaptureField(keys);
    auto* remove = new QToolButton;
    remove->setIcon(glyphIcon(QStringLiteral("\u2715")));
    remove->setIconSize(QSize(deleteIconSize, deleteIconSize));
    remove->setAutoRaise(true);
    remove->setFocusPolicy(Qt::NoFocus);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(field, 1);
    line->addWidget(remove);
    m_rows->addWidget(row);
    m_units.push_back({row, field, remove});

    connect(field, &KeyCaptureField::keyPressed, this, [this] { clearWarnings(); });
    connect(field, &KeyCaptureField::clicked, this, [this] { clearWarnings(); });
    connect(remove, &QToolButton::clicked, this, [this, field] { removeUnit(field); });
}

void ShortcutDialog::removeUnit(const KeyCaptureField* field) {
    const auto unit = std::ranges::find(m_units, field, &ShortcutUnit::field);
    if (unit == m_units.end()) {
        return;
    }
    unit->row->deleteLater();
    unit->row->hide();
    m_units.erase(unit);
    // One row fewer: the dialog takes the height its rows need, no more.
    layout()->activate();
    resize(width(), layout()->totalSizeHint().height());
}

void ShortcutDialog::clearWarnings() {
    m_isDuplicated = false;
    m_isDuplicatedWithLive = false;
    m_duplicatedNickname.reset();
    showWarnings();
}

void ShortcutDialog::showWarnings() {
    m_duplicatedWarning->setVisible(m_isDuplicated);
    m_duplicatedWithLiveWarning->setVisible(m_isDuplicatedWithLive);
    if (m_duplicatedNickname) {
        m_existsWarning->setText(trText("text_err_shortcut_exists") + QStringLiteral(" (") +
                                 QString::fromStdString(*m_duplicatedNickname) +
                                 QStringLiteral(")."));
    }
    m_existsWarning->setVisible(m_duplicatedNickname.has_value());
}

void ShortcutDialog::confirm() {
    std::vector<KeySet> sets;
    for (const ShortcutUnit& unit : m_units) {
        if (!unit.field->keys().empty()) {
            sets.push_back(unit.field->keys());
        }
    }

    switch (findOwnClash(sets, m_editor.liveKeySet())) {
        case OwnClash::duplicated:
            m_isDuplicated = true;
            showWarnings();
            return;
        case OwnClash::duplicatedWithLive:
            m_isDuplicatedWithLive = true;
            showWarnings();
            return;
        case OwnClash::none:
            break;
    }

    m_duplicatedNickname = m_editor.savePreviewKeySets(m_lightId, std::move(sets));
    if (m_duplicatedNickname) {
        showWarnings();
        return;
    }
    accept();
}

}  // namespace app
