#pragma once

#include <QString>

namespace app {

// The logging rules of the shipped program: the debug categories that write a line for every
// message, every change of state or every connection (the state container's observer, the data
// host, the socket manager) are off. Their warnings, the uncaught-error lines and the rare
// failure lines of the other categories stay on.
QString quietDiagnosticsRules();

// Applies those rules. Rules given in QT_LOGGING_RULES come after them, so an operator switches
// a category back on there, for instance QT_LOGGING_RULES="tally.state.debug=true".
void quietChattyDiagnostics();

}  // namespace app
