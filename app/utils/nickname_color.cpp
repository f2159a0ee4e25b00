#include "app/utils/nickname_color.h"

#include <cmath>

namespace app {
namespace {

double linear(unsigned channel) {
    const double value = channel / 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(ordelle::Color color) {
    return 0.2126 * linear((color >> 16) & 0xFF) + 0.7152 * linear((color >> 8) & 0xFF) +
           0.0722 * linear(color & 0xFF);
}

ordelle::Color nicknameColorOn(ordelle::Color background) {
    return relativeLuminance(background) > 0.4 ? 0xFF000000 : 0xFFFFFFFF;
}

}  // namespace app
