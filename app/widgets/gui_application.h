#pragma once

#include <memory>

#include <QCoreApplication>
#include <QString>

namespace app {

// The toolkit's application object for a program with a window, guarded so that no exception
// crosses the event loop. The entry point holds it as a QCoreApplication and needs no widget.
std::unique_ptr<QCoreApplication> makeGuiApplication(int& argc, char** argv);

// Whether the window is drawn where someone can see it: not so on the offscreen and minimal
// platforms, which the program also takes when the system has no display.
bool hasDisplay();

// Tells the operator in a message box why the program cannot start, and waits until it is
// read. Only where there is a display: elsewhere nobody could read it, nor close it.
void showStartUpFailure(const QString& text);

}  // namespace app
