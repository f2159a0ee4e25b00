#pragma once

#include "ordelle/models/color.h"

namespace app {

// The relative luminance of a colour as WCAG 2.0 defines it for sRGB: 0 for black, 1 for
// white. Alpha plays no part.
double relativeLuminance(ordelle::Color color);

// The colour of a nickname drawn on the background: black on a light one (luminance above
// 0.4), white on every other.
ordelle::Color nicknameColorOn(ordelle::Color background);

}  // namespace app
