#pragma once

#include <string>

#include <QLocale>
#include <QString>
#include <QTranslator>

#include "ordelle/utils/setting_value.h"

namespace app {

// The languages of the program, in their order; the first is not the fallback.
inline constexpr const char* supportedLanguages[] = {"ko", "en"};
inline constexpr const char* fallbackLanguage = "en";

// The language the operator chose last ("ko" or "en"), kept in the settings under "locale";
// empty until one was chosen.
extern const ordelle::SettingValue<QString> rememberedLanguage;

// The language to start in: the remembered one when it is supported, else the system's when
// it is Korean or English, else English.
std::string startLanguage(const QString& remembered, const QLocale& system);

// The operator's language: the translator of the program's texts, installed in the
// application, and the remembered choice.
class Localisation final {
public:
    // Installs the texts of the start language.
    Localisation();
    Localisation(const Localisation&) = delete;
    Localisation& operator=(const Localisation&) = delete;
    ~Localisation();

    const std::string& language() const { return m_language; }
    // Switches every text to the language and remembers it for the next start. Widgets hear
    // of it through the application's LanguageChange event.
    void setLanguage(const std::string& language);

private:
    void install(const std::string& language);

    std::string m_language;
    QTranslator m_translator;
};

}  // namespace app
