// The console's control handler under Wine: taken while held, given back when
// gone, and taken again by the next one. (A Wine run without a display has no
// console, so that no Ctrl-C can be sent to the handler here.)
#include "platform/termination/windows/console_control.h"

#include "tests/wine/checks.h"

int main() {
    Checks checks("console_control_test");
    int calls = 0;
    {
        termination::ConsoleControl control([&calls] { ++calls; });
        checks.expect(control.isInstalled(), "Windows takes the handler");
    }
    {
        termination::ConsoleControl again([&calls] { ++calls; });
        checks.expect(again.isInstalled(), "a handler is taken again after the first is gone");
    }
    checks.expect(calls == 0, "no console event was made up");
    return checks.finish();
}
