#pragma once

namespace app {

// Where the system has no display to draw on (a server started over ssh, a test in a private
// namespace), the window is drawn offscreen and the server serves as usual, instead of the
// toolkit ending the program. To be called before the application object is made.
void drawOffscreenWithoutDisplay();

}  // namespace app
