#pragma once

#include <string>

namespace ordelle {

// "ko" when the operating system's locale is Korean, "en" for every other one.
std::string currentLanguageCode();

}  // namespace ordelle
