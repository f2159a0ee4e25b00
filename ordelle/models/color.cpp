#include "ordelle/models/color.h"

#include <cstdio>

namespace ordelle {

std::string colorText(Color color) {
    char text[20];
    std::snprintf(text, sizeof text, "Color(0x%08x)", static_cast<unsigned>(color));
    return text;
}

}  // namespace ordelle
