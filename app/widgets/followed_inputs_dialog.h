#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>
#include <QString>

#include "app/models/mixer_input_ref.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace app {

// One input the operator may tick: a mixer's input as the mixer names it now.
struct InputChoice {
    MixerInputRef input;
    // The mixer, as its row in the mixers' section names it.
    QString mixer;
    // "3 · Cam 3"; an input the light follows but the mixer does not name now says so.
    QString title;
    bool followed = false;
};

// The dialog in which the operator ticks the mixer inputs a light follows, grouped by mixer; more
// than one may be ticked (a camera on several inputs). Its answer is the ticked inputs, or none
// when the operator cancels.
class FollowedInputsDialog final : public QDialog {
public:
    using Answered = std::function<void(std::optional<FollowedInputs>)>;

    FollowedInputsDialog(const std::string& nickname, std::vector<InputChoice> choices,
                         QWidget* parent);

    static FollowedInputsDialog* ask(QWidget* parent, const std::string& nickname,
                                     std::vector<InputChoice> choices, Answered answered);

    QListWidget* list() const { return m_list; }
    // Shown when no mixer names an input.
    QLabel* emptyLine() const { return m_empty; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* confirmButton() const { return m_confirm; }
    const std::optional<FollowedInputs>& answer() const { return m_answer; }

private:
    const std::vector<InputChoice> m_choices;
    QListWidget* m_list;
    QLabel* m_empty;
    QPushButton* m_cancel;
    QPushButton* m_confirm;
    std::optional<FollowedInputs> m_answer;
};

}  // namespace app
