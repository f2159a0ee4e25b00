#include "app/utils/translation.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>

namespace app {
namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

// The log translates a few keys for every message; looking each up in Qt's
// translators every time would cost more than handling the message. Texts
// are kept until the translators change, which Qt announces to the
// application object with a LanguageChange event.
class TranslationCache final : public QObject {
public:
    const QString& text(QCoreApplication& application, std::string_view key) {
        if (m_application != &application) {
            application.installEventFilter(this);
            m_application = &application;
            m_texts.clear();
        }
        auto found = m_texts.find(key);
        if (found == m_texts.end()) {
            const std::string terminated(key);
            found =
                m_texts
                    .emplace(terminated, QCoreApplication::translate("tally", terminated.c_str()))
                    .first;
        }
        return found->second;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) {
            m_texts.clear();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QCoreApplication* m_application = nullptr;
    std::unordered_map<std::string, QString, TextHash, std::equal_to<>> m_texts;
};

QString translated(std::string_view key) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
    }
    static TranslationCache cache;
    return cache.text(*application, key);
}

}  // namespace

std::string tr(std::string_view key) {
    return translated(key).toStdString();
}

std::string tr(std::string_view key, std::initializer_list<std::string_view> arguments) {
    return withArguments(tr(key), arguments);
}

std::string withArguments(std::string_view text,
                          std::initializer_list<std::string_view> arguments) {
    const std::vector<std::string_view> given(arguments);
    std::vector<bool> used(given.size(), false);
    std::string result;
    std::size_t index = 0;
    while (index < text.size()) {
        const auto isDigit = [&text](std::size_t at) {
            return at < text.size() && text[at] >= '0' && text[at] <= '9';
        };
        if (text[index] == '%' && isDigit(index + 1)) {
            // Markers run from %1 to %99, as Qt's.
            std::size_t end = index + 2;
            if (isDigit(end)) {
                ++end;
            }
            const std::size_t number =
                std::stoul(std::string(text.substr(index + 1, end - index - 1)));
            if (number >= 1 && number <= given.size()) {
                result += given[number - 1];
                used[number - 1] = true;
                index = end;
                continue;
            }
        }
        result += text[index];
        ++index;
    }
    for (std::size_t argument = 0; argument < given.size(); ++argument) {
        if (!used[argument]) {
            result += ' ';
            result += given[argument];
        }
    }
    return result;
}

}  // namespace app
