#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QDialog>
#include <QPointer>

#include "app/widgets/light_dialogs.h"

namespace app {

class ShortcutEditor;

// The program's dialogs of the lights panel: the nickname dialog, the colour picker, the two
// shortcut dialogs, the question before a light is forgotten and the choice of followed inputs.
// Each opens window-modal over the window without blocking the loop (the lights, the hosts and the
// timers go on), answers once when it closes, and goes. Tests answer a dialog through its own
// widgets, found through `openDialog`, as an operator would.
class ModalLightDialogs final : public LightDialogs {
public:
    explicit ModalLightDialogs(ShortcutEditor& shortcuts);
    ModalLightDialogs(const ModalLightDialogs&) = delete;
    ModalLightDialogs& operator=(const ModalLightDialogs&) = delete;

    void askNickname(QWidget* parent, const std::string& nickname,
                     std::function<void(std::optional<std::string>)> answered) override;
    void pickColor(QWidget* parent, ColorDialogType type, ordelle::Color initial,
                   ordelle::Color other,
                   std::function<void(std::optional<ordelle::Color>)> picked) override;
    void editPreviewShortcut(QWidget* parent, const std::string& id,
                             std::function<void()> closed) override;
    void editLiveShortcut(QWidget* parent, std::function<void()> closed) override;
    void askToForget(QWidget* parent, const std::string& nickname,
                     std::function<void(bool)> answered) override;
    void pickFollowedInputs(QWidget* parent, const std::string& nickname,
                            std::vector<InputChoice> choices,
                            std::function<void(std::optional<FollowedInputs>)> picked) override;

    // The dialog that was opened last, while it is open.
    QDialog* openDialog() const { return m_open; }

private:
    ShortcutEditor& m_shortcuts;
    QPointer<QDialog> m_open;
};

}  // namespace app
