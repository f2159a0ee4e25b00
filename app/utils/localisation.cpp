#include "app/utils/localisation.h"

#include <stdexcept>

#include <QCoreApplication>

namespace app {
namespace {

bool isSupported(const std::string& language) {
    for (const char* supported : supportedLanguages) {
        if (language == supported) {
            return true;
        }
    }
    return false;
}

}  // namespace

const ordelle::SettingValue<QString> rememberedLanguage(QStringLiteral("locale"), QString());

std::string startLanguage(const QString& remembered, const QLocale& system) {
    if (isSupported(remembered.toStdString())) {
        return remembered.toStdString();
    }
    switch (system.language()) {
        case QLocale::Korean:
            return "ko";
        case QLocale::English:
            return "en";
        default:
            return fallbackLanguage;
    }
}

Localisation::Localisation() {
    install(startLanguage(rememberedLanguage.value(), QLocale::system()));
}

Localisation::~Localisation() {
    QCoreApplication::removeTranslator(&m_translator);
}

void Localisation::setLanguage(const std::string& language) {
    if (!isSupported(language)) {
        throw std::invalid_argument("unsupported language " + language);
    }
    QSettings settings;
    rememberedLanguage.setValue(settings, QString::fromStdString(language));
    install(language);
}

void Localisation::install(const std::string& language) {
    QCoreApplication::removeTranslator(&m_translator);
    // The texts are built into the program.
    const QString file = QStringLiteral(":/i18n/tally_%1.qm").arg(QString::fromStdString(language));
    if (!m_translator.load(file)) {
        throw std::runtime_error("the texts " + file.toStdString() + " are missing");
    }
    QCoreApplication::installTranslator(&m_translator);
    m_language = language;
}

}  // namespace app
