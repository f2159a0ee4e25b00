#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/widgets/followed_inputs_dialog.h"
#include "ordelle/models/color.h"

class QWidget;

namespace app {

// Which of a light's two colours a colour circle stands for.
enum class ColorDialogType { preview, live };

// The dialogs that the lights panel opens: the nickname dialog, the colour picker, the shortcut
// dialogs and the question before a light is forgotten. Each opens without blocking the loop and
// calls back once when it closes. The program's dialogs fill it; tests answer through it.
class LightDialogs {
public:
    // The new nickname, or none when the operator cancels.
    virtual void askNickname(QWidget* parent, const std::string& nickname,
                             std::function<void(std::optional<std::string>)> answered) = 0;
    // The colour picked when the operator confirms, or none when the dialog is cancelled. The
    // other kind's colour is refused: preview and live must look different.
    virtual void pickColor(QWidget* parent, ColorDialogType type, ordelle::Color initial,
                           ordelle::Color other,
                           std::function<void(std::optional<ordelle::Color>)> picked) = 0;
    virtual void editPreviewShortcut(QWidget* parent, const std::string& id,
                                     std::function<void()> closed) = 0;
    virtual void editLiveShortcut(QWidget* parent, std::function<void()> closed) = 0;
    // Whether the operator confirms that the light of that nickname is to be forgotten; a
    // question closed without an answer is a no.
    virtual void askToForget(QWidget* parent, const std::string& nickname,
                             std::function<void(bool)> answered) = 0;

    // The mixer inputs the light of that nickname is to follow, or none when the operator
    // cancels.
    virtual void pickFollowedInputs(QWidget* parent, const std::string& nickname,
                                    std::vector<InputChoice> choices,
                                    std::function<void(std::optional<FollowedInputs>)> picked) = 0;

protected:
    ~LightDialogs() = default;
};

}  // namespace app
