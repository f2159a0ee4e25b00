// Prints, after the shipped program's logging rules are applied, which categories write debug
// lines: "<category> on" or "<category> off", one line each. diagnostics_test runs it with and
// without QT_LOGGING_RULES, which Qt reads when the application starts.

#include <cstdio>

#include <QCoreApplication>
#include <QLoggingCategory>

#include "app/utils/diagnostics.h"

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    app::quietChattyDiagnostics();
    for (const char* name : {"tally.state", "tally.dataHost", "tally.socket", "tally.server"}) {
        const QLoggingCategory category(name);
        std::printf("%s %s\n", name, category.isDebugEnabled() ? "on" : "off");
    }
    return 0;
}
