#include "platform/error_hook/uncaught_error_hook.h"

Q_LOGGING_CATEGORY(lcUncaughtError, "tally.error")

namespace errors {

std::string errorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

void reportUncaughtError(const std::exception_ptr& error) {
    // Written as a warning so that silencing the debug diagnostics never hides it.
    qCWarning(lcUncaughtError).noquote()
        << QString::fromStdString("[main:21] error " + errorText(error));
}

}  // namespace errors
