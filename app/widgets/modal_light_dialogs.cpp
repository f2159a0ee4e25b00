#include "app/widgets/modal_light_dialogs.h"

#include "app/utils/translation.h"
#include "app/widgets/ask_dialog.h"
#include "app/widgets/color_picker_dialog.h"
#include "app/widgets/glyph_icon.h"
#include "app/widgets/live_shortcut_dialog.h"
#include "app/widgets/nickname_dialog.h"
#include "app/widgets/shortcut_dialog.h"
#include "app/widgets/tr_text.h"
#include "app/widgets/window_modal.h"

namespace app {
namespace {

// A dialog belongs to the window, not to the card that opened it: a light that goes while the
// operator types takes its card along, and a dialog that went with it would never answer, so the
// shortcuts would stay silent for good. Kept open, its answer reaches the controller, which
// refuses a light that is gone with the usual toast.
QWidget* ownerOf(QWidget* opener) {
    return opener != nullptr ? opener->window() : nullptr;
}

}  // namespace

ModalLightDialogs::ModalLightDialogs(ShortcutEditor& shortcuts) : m_shortcuts(shortcuts) {}

void ModalLightDialogs::askNickname(QWidget* parent, const std::string& nickname,
                                    std::function<void(std::optional<std::string>)> answered) {
    m_open = NicknameDialog::ask(ownerOf(parent), nickname, std::move(answered));
}

void ModalLightDialogs::pickColor(QWidget* parent, ColorDialogType type, ordelle::Color initial,
                                  ordelle::Color other,
                                  std::function<void(std::optional<ordelle::Color>)> picked) {
    m_open = ColorPickerDialog::pick(ownerOf(parent), type, initial, other, std::move(picked));
}

void ModalLightDialogs::editPreviewShortcut(QWidget* parent, const std::string& id,
                                            std::function<void()> closed) {
    auto* dialog = new ShortcutDialog(m_shortcuts, id, ownerOf(parent));
    m_open = dialog;
    openWindowModal(dialog, std::move(closed));
}

void ModalLightDialogs::editLiveShortcut(QWidget* parent, std::function<void()> closed) {
    auto* dialog = new LiveShortcutDialog(m_shortcuts, ownerOf(parent));
    m_open = dialog;
    openWindowModal(dialog, std::move(closed));
}

void ModalLightDialogs::askToForget(QWidget* parent, const std::string& nickname,
                                    std::function<void(bool)> answered) {
    m_open = AskDialog::ask(
        ownerOf(parent), forgetIcon(), trText("text_forget_light"),
        QString::fromStdString(tr("text_ask_forget_light_1", {nickname})),
        [answered = std::move(answered)](std::optional<bool> answer) { answered(answer == true); });
}

void ModalLightDialogs::pickFollowedInputs(
    QWidget* parent, const std::string& nickname, std::vector<InputChoice> choices,
    std::function<void(std::optional<FollowedInputs>)> picked) {
    m_open =
        FollowedInputsDialog::ask(ownerOf(parent), nickname, std::move(choices), std::move(picked));
}

}  // namespace app
