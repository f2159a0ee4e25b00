#pragma once

#include <exception>
#include <string>

#include "ordelle/models/toast_type.h"
#include "platform/state/container.h"

namespace ordelle {

// Shows toasts on a screen. A screen binds itself through initContext; while
// none is bound, toasts are dropped.
class ToastPresenter {
public:
    virtual void present(const std::string& text, ToastType type) = 0;

protected:
    ~ToastPresenter() = default;
};

// Lets any code (the data host, the controllers) show a toast without
// holding a screen. The newest toast replaces the one on screen. The state
// container holds the one of the program (toastManagerProvider); a test gives
// its container one bound to a recording presenter.
class ToastManager final : public state::Service {
public:
    explicit ToastManager(ToastPresenter* presenter = nullptr)
        : Service("ToastManager"), m_presenter(presenter) {}

    // Binds the manager to the screen that draws the toasts; nullptr unbinds.
    void initContext(ToastPresenter* presenter) { m_presenter = presenter; }

    void showToast(const std::string& text, ToastType type);
    void infoToast(const std::string& text) { showToast(text, ToastType::info); }
    void longInfoToast(const std::string& text) { showToast(text, ToastType::longinfo); }
    void successToast(const std::string& text) { showToast(text, ToastType::success); }
    // Shows a text as itself.
    void errorToast(const std::string& text) { showToast(text, ToastType::error); }
    void longErrorToast(const std::string& text) { showToast(text, ToastType::longerror); }
    // Shows the message of one of the program's exceptions, the text form of
    // any other error.
    void errorToast(const std::exception& error);

private:
    ToastPresenter* m_presenter;
};

extern const state::Provider<ToastManager> toastManagerProvider;

}  // namespace ordelle
