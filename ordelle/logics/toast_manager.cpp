#include "ordelle/logics/toast_manager.h"

#include <memory>

#include "ordelle/models/exception.h"

namespace ordelle {

const state::Provider<ToastManager> toastManagerProvider{
    "toastManagerProvider", [](state::Ref&) {
        return std::make_unique<ToastManager>();
    }};

void ToastManager::showToast(const std::string& text, ToastType type) {
    if (m_presenter != nullptr) {
        m_presenter->present(text, type);
    }
}

void ToastManager::errorToast(const std::exception& error) {
    const auto* known = dynamic_cast<const PalvoException*>(&error);
    errorToast(known != nullptr ? known->message() : std::string(error.what()));
}

}  // namespace ordelle
