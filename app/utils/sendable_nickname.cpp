#include "app/utils/sendable_nickname.h"

#include <QList>
#include <QString>

#include "ordelle/utils/cp949_codec.h"

namespace app {
namespace {

// The same encoder that writes every message to a light.
bool encodes(std::string_view text) {
    try {
        ordelle::cp949::encode(text);
        return true;
    } catch (const ordelle::cp949::Cp949Error&) {
        return false;
    }
}

}  // namespace

std::optional<std::string> firstUnsendableCharacter(std::string_view nickname) {
    if (encodes(nickname)) {
        return std::nullopt;
    }
    const QString text =
        QString::fromUtf8(nickname.data(), static_cast<qsizetype>(nickname.size()));
    for (const uint character : text.toUcs4()) {
        const char32_t codePoint = character;
        const std::string one = QString::fromUcs4(&codePoint, 1).toStdString();
        if (!encodes(one)) {
            return one;
        }
    }
    // Bytes that are no text at all: nothing of them can be shown either.
    return std::string("\uFFFD");
}

}  // namespace app
