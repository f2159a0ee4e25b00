#include "ordelle/utils/current_language_code.h"

#include <QLocale>

namespace ordelle {

std::string currentLanguageCode() {
    return QLocale::system().language() == QLocale::Korean ? "ko" : "en";
}

}  // namespace ordelle
