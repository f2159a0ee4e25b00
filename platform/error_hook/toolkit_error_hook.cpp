#include "platform/error_hook/toolkit_error_hook.h"

#include <cstdio>
#include <cstring>

#include <QtGlobal>

namespace errors {
namespace {

QtMessageHandler previousHandler = nullptr;

bool isToolkitMessage(QtMsgType type, const QMessageLogContext& context) {
    if (type == QtDebugMsg || type == QtInfoMsg) {
        return false;
    }
    const char* category = context.category != nullptr ? context.category : "default";
    return std::strncmp(category, "tally.", 6) != 0;
}

void announceToolkitErrors(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (isToolkitMessage(type, context)) {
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
