#include "app/widgets/live_shortcut_dialog.h"

#include <algorithm>
#include <array>

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/controllers/shortcut_editor.h"
#include "app/utils/key_code.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/key_capture_field.h"
#include "app/widgets/shortcut_dialog_parts.h"
#include "app/widgets/theme.h"
#include "app/widgets/tr_text.h"

namespace app {
namespace {

constexpr int dialogWidth = 400;

// The keys of the command that switches the service's deployment: four letters and four
// digits, all of which must have been pressed, in any order. Made where it is checked, so that
// no table of it sits in the program's data.
KeySet aliasCommand() {
    const std::array<KeyCode, 8> keys{KeyCode::keyA,   KeyCode::keyL,   KeyCode::keyI,
                                      KeyCode::keyS,   KeyCode::digit2, KeyCode::digit4,
                                      KeyCode::digit6, KeyCode::digit8};
    KeySet command;
    for (KeyCode key : keys) {
        command.insert(logicalKey(key));
    }
    return command;
}

}  // namespace

LiveShortcutDialog::LiveShortcutDialog(ShortcutEditor& editor, QWidget* parent)
    : QDialog(parent),
      m_editor(editor),
      m_focusNode(new KeyCaptureField),
      m_emptyWarning(warningLine()),
      m_existsWarning(warningLine()),
      m_cancel(new QPushButton(trText("btn_cancel"))),
      m_confirm(new QPushButton(trText("btn_confirm"))) {
    setModal(true);
    setWindowTitle(trText("text_enter_live_shortcut"));
    // One look for every dialog: the white surface of the nickname dialog and the picker.
    theme::paintSurface(*this);
    setMinimumWidth(dialogWidth);
    setMaximumWidth(dialogWidth);

    m_emptyWarning->setText(trText("text_err_enter_shortcut"));
    // A key pressed answers "enter a shortcut"; a clash stays shown until the field starts over.
    connect(m_focusNode, &KeyCaptureField::keyPressed, this, [this] {
        m_isEmpty = false;
        showWarnings();
    });
    connect(m_focusNode, &KeyCaptureField::clicked, this, [this] {
        m_isEmpty = false;
        m_duplicatedNickname.reset();
        showWarnings();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirm(); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(shortcutDialogTitle(trText("text_enter_live_shortcut")));
    column->addWidget(m_focusNode);
    column->addWidget(m_emptyWarning);
    column->addWidget(m_existsWarning);
    column->addLayout(dialogActions(m_cancel, m_confirm));
}

// Once the dialog is on screen the field takes the focus, so that the operator can press the
// keys at once.
void LiveShortcutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_focusGiven) {
        m_focusGiven = true;
        QTimer::singleShot(0, m_focusNode, [field = m_focusNode] { field->setFocus(); });
    }
}

const KeySet& LiveShortcutDialog::keys() const {
    return m_focusNode->keys();
}

bool LiveShortcutDialog::checkAliasCommand() const {
    const KeySet command = aliasCommand();
    return std::ranges::all_of(command.keys(), [this](KeyId key) { return keys().contains(key); });
}

void LiveShortcutDialog::showWarnings() {
    m_emptyWarning->setVisible(m_isEmpty);
    if (m_duplicatedNickname) {
        m_existsWarning->setText(trText("text_err_shortcut_exists") + QStringLiteral(". (") +
                                 QString::fromStdString(*m_duplicatedNickname) +
                                 QStringLiteral(")."));
    }
    m_existsWarning->setVisible(m_duplicatedNickname.has_value());
}

void LiveShortcutDialog::confirm() {
    if (keys().empty()) {
        m_isEmpty = true;
        showWarnings();
        return;
    }

    if (checkAliasCommand()) {
        m_editor.toggleAlias();
        accept();
        return;
    }

    m_duplicatedNickname = m_editor.saveLiveKeySet(keys());
    if (m_duplicatedNickname) {
        showWarnings();
        return;
    }
    accept();
}

}  // namespace app
