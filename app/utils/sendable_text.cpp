#include "app/utils/sendable_text.h"

#include <algorithm>

#include <QChar>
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

bool hasControlByte(std::string_view text) {
    return std::ranges::any_of(text, [](char byte) {
        const auto value = static_cast<unsigned char>(byte);
        return value < 0x20 || value == 0x7F;
    });
}

// Of one character, in UTF-8.
bool isSendable(char32_t character, const std::string& text) {
    return QChar::isPrint(character) && encodes(text);
}

// Each character of the text with whether it can reach the lights. Bytes that are no UTF-8 come
// out as the replacement character, which cannot.
template <class Visit>
void forEachCharacter(std::string_view text, Visit visit) {
    const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (const uint value : decoded.toUcs4()) {
        const char32_t character = value;
        const std::string one = QString::fromUcs4(&character, 1).toStdString();
        if (!visit(one, isSendable(character, one))) {
            return;
        }
    }
}

bool allSendable(std::string_view text) {
    return !hasControlByte(text) && encodes(text);
}

}  // namespace

std::optional<std::string> firstUnsendableCharacter(std::string_view text) {
    if (allSendable(text)) {
        return std::nullopt;
    }
    std::optional<std::string> refused;
    forEachCharacter(text, [&refused](const std::string& character, bool sendable) {
        if (!sendable) {
            refused = character;
        }
        return sendable;
    });
    // Bytes that are no text at all: nothing of them can be shown either.
    return refused.value_or("\uFFFD");
}

std::string sendableText(std::string_view text) {
    if (allSendable(text)) {
        return std::string(text);
    }
    std::string sendable;
    forEachCharacter(text, [&sendable](const std::string& character, bool canGo) {
        sendable += canGo ? character : std::string("?");
        return true;
    });
    return sendable;
}

}  // namespace app
