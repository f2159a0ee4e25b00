#include "app/utils/display_fallback.h"

#include <cstdio>

#include <QByteArray>
#include <QtGlobal>

namespace app {

void drawOffscreenWithoutDisplay() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
        std::fputs("[main] no display: the window is drawn offscreen\n", stderr);
    }
}

}  // namespace app
