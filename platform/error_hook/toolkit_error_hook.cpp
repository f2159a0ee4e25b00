#include "platform/error_hook/toolkit_error_hook.h"

#include <cstdio>
#include <cstring>

#include <QtGlobal>

namespace errors {
namespace {

QtMessageHandler previousHandler = nullptr;

bool isToolkitError(QtMsgType type, const QMessageLogContext& context) {
    // Qt writes its warnings for things that work on regardless, such as the offscreen or
    // display-less plug-in lacking propagateSizeHints(); announcing them as errors would
    // read like a fault on every start without a display.
    if (type != QtCriticalMsg && type != QtFatalMsg) {
        return false;
    }
    const char* category = context.category != nullptr ? context.category : "default";
    return std::strncmp(category, "tally.", 6) != 0;
}

void announceToolkitErrors(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (isToolkitError(type, context)) {
        std::fputs("[main] toolkit error caught by the error hook\n", stderr);
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
}

}  // namespace

void installToolkitErrorHook() {
    previousHandler = qInstallMessageHandler(announceToolkitErrors);
}

}  // namespace errors
