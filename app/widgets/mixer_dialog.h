#pragma once

#include <functional>
#include <optional>

#include <QDialog>
#include <QString>

#include "app/models/mixer_connection.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace app {

// What the operator saved: the mixer, and its password when one was typed (none: unchanged).
struct MixerAnswer {
    MixerConnection mixer;
    std::optional<QString> password;
};

// The dialog that adds a vision mixer or edits one: its protocol, address and port, the password
// where the protocol has one, which TSL tally means live and which preview, and the follow
// switch. It refuses what cannot be used with a line that says why, and stays open. The password
// field never shows a stored password: left empty while editing, the password stays as it was.
class MixerDialog final : public QDialog {
public:
    using Answered = std::function<void(std::optional<MixerAnswer>)>;

    // Adds a mixer when `editing` is none.
    MixerDialog(std::optional<MixerConnection> editing, QWidget* parent);

    // Opens the dialog over the parent's window without blocking the loop; it calls back once
    // when it closes, and then goes.
    static MixerDialog* ask(QWidget* parent, std::optional<MixerConnection> editing,
                            Answered answered);

    QComboBox* kind() const { return m_kind; }
    QLineEdit* host() const { return m_host; }
    QSpinBox* port() const { return m_port; }
    QLineEdit* password() const { return m_password; }
    QComboBox* liveTally() const { return m_liveTally; }
    QComboBox* previewTally() const { return m_previewTally; }
    QCheckBox* follow() const { return m_follow; }
    QLabel* errorLine() const { return m_error; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* saveButton() const { return m_save; }
    const std::optional<MixerAnswer>& answer() const { return m_answer; }

private:
    MixerKind chosenKind() const;
    // Shows the fields the chosen protocol takes; a port left at the old protocol's default
    // moves to the new one's.
    void showKind(MixerKind previous);
    void save();

    const std::optional<MixerConnection> m_editing;
    QComboBox* m_kind;
    QLineEdit* m_host;
    QSpinBox* m_port;
    QLabel* m_passwordLabel;
    QLineEdit* m_password;
    QLabel* m_tallyLabel;
    QWidget* m_tallies;
    QComboBox* m_liveTally;
    QComboBox* m_previewTally;
    QCheckBox* m_follow;
    QLabel* m_error;
    QPushButton* m_cancel;
    QPushButton* m_save;
    std::optional<MixerAnswer> m_answer;
};

}  // namespace app
