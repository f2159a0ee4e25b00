#include "ordelle/logics/toast_manager.h"

#include "ordelle/models/exception.h"

namespace ordelle {

ToastManager& ToastManager::instance() {
    static ToastManager manager;
    return manager;
}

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
