#include "app/utils/display_fallback.h"

namespace app {

// Windows always has a desktop to draw on.
void drawOffscreenWithoutDisplay() {}

}  // namespace app
