#include "app/utils/diagnostics.h"

#include <QLoggingCategory>

namespace app {

QString quietDiagnosticsRules() {
    return QStringLiteral(
        "tally.state.debug=false\n"
        "tally.dataHost.debug=false\n"
        "tally.registry.debug=false\n"
        "tally.socket.debug=false");
}

void quietChattyDiagnostics() {
    QLoggingCategory::setFilterRules(quietDiagnosticsRules());
}

}  // namespace app
