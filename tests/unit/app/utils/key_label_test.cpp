#include "app/utils/key_label.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/utils/key_display_name.h"

namespace app {
namespace {

TEST(KnownKeyLabels, NinetyKeysEachOnce) {
    std::set<KeyCode> codes;
    for (const KnownKeyLabel& known : knownKeyLabels()) {
        codes.insert(known.code);
    }
    EXPECT_EQ(knownKeyLabels().size(), 90u);
    EXPECT_EQ(codes.size(), knownKeyLabels().size());
}

TEST(KeyLabel, LettersDigitsAndFirstTwelveFunctionKeysShowTheirCharacters) {
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(keyLabel(*fromLogicalKey('a' + i)), std::string(1, static_cast<char>('A' + i)));
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(keyLabel(*fromLogicalKey('0' + i)), std::to_string(i));
    }
    for (int number = 1; number <= 12; ++number) {
        EXPECT_EQ(keyLabel(*fromLogicalKey(0x100000800 + number)), "F" + std::to_string(number));
    }
}

TEST(KeyLabel, SignsAndPunctuation) {
    struct Case {
        KeyCode code;
        std::string label;
    };
    const Case cases[] = {
        {KeyCode::enter, "\u21A9\uFE0E"},
        {KeyCode::escape, "\u238B"},
        {KeyCode::backspace, "\u2190"},
        {KeyCode::tab, "\u21E5"},
        {KeyCode::space, "\u2423"},
        {KeyCode::capsLock, "\u21EA"},
        {KeyCode::numberSign, "#"},
        {KeyCode::minus, "-"},
        {KeyCode::multiply, "*"},
        {KeyCode::add, "+"},
        {KeyCode::equal, "="},
        {KeyCode::bracketLeft, "["},
        {KeyCode::bracketRight, "]"},
        {KeyCode::backslash, "\\"},
        {KeyCode::semicolon, ";"},
        {KeyCode::quote, "\""},
        {KeyCode::backquote, "`"},
        {KeyCode::comma, ","},
        {KeyCode::period, "."},
        {KeyCode::slash, "/"},
        {KeyCode::home, "\u2196"},
        {KeyCode::pageUp, "\u21DE"},
        {KeyCode::deleteKey, "\u232B"},
        {KeyCode::end, "\u2198"},
        {KeyCode::pageDown, "\u21DF"},
        {KeyCode::arrowRight, "\u2192"},
        {KeyCode::arrowLeft, "\u2190"},
        {KeyCode::arrowDown, "\u2193"},
        {KeyCode::arrowUp, "\u2191"},
        {KeyCode::controlLeft, "\u2303"},
        {KeyCode::controlRight, "\u2303"},
        {KeyCode::control, "\u2303"},
        {KeyCode::shiftLeft, "\u21E7"},
        {KeyCode::shiftRight, "\u21E7"},
        {KeyCode::shift, "\u21E7"},
        {KeyCode::altLeft, "\u2325"},
        {KeyCode::altRight, "\u2325"},
        {KeyCode::alt, "\u2325"},
        {KeyCode::metaLeft, "\u229E"},
        {KeyCode::metaRight, "\u229E"},
        {KeyCode::meta, "\u229E"},
        {KeyCode::fn, "fn"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyLabel(c.code), c.label) << keyCodeName(c.code);
    }
}

TEST(KeyLabel, IsUtf8) {
    // U+21A9 then the text presentation selector U+FE0E, byte by byte.
    EXPECT_EQ(keyLabel(KeyCode::enter), "\xE2\x86\xA9\xEF\xB8\x8E");
    EXPECT_EQ(keyLabel(KeyCode::controlLeft), "\xE2\x8C\x83");
}

TEST(KeyLabel, OtherKeysShowTheirDisplayName) {
    struct Case {
        KeyCode code;
        std::string label;
    };
    const Case cases[] = {
        // camel case cut into capitalised words
        {KeyCode::brightnessUp, "Brightness Up"},
        {KeyCode::printScreen, "Print Screen"},
        {KeyCode::numpadDivide, "Numpad Divide"},
        {KeyCode::closedCaptionToggle, "Closed Caption Toggle"},
        {KeyCode::insert, "Insert"},
        {KeyCode::fnLock, "Fn Lock"},
        {KeyCode::intlRo, "Intl Ro"},
        {KeyCode::gameButtonA, "Game Button A"},
        // a digit after a letter starts a word; further digits stay with it
        {KeyCode::numpad5, "Numpad 5"},
        {KeyCode::lang1, "Lang 1"},
        {KeyCode::gameButton1, "Game Button 1"},
        {KeyCode::gameButton16, "Game Button 16"},
        {KeyCode::gameButtonLeft2, "Game Button Left 2"},
        // function keys whole
        {KeyCode::f13, "F13"},
        {KeyCode::f19, "F19"},
        {KeyCode::f24, "F24"},
        // the two names that carry "Key" only to avoid a reserved word
        {KeyCode::superKey, "Super"},
        {KeyCode::newKey, "New"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyLabel(c.code), c.label) << keyCodeName(c.code);
    }
}

// delete has a label of its own, so its display name shows only where names are
// shown whole (the shortcut texts).
TEST(KeyDisplayName, KeysNamedAfterReservedWordsShowTheirOwnWord) {
    EXPECT_EQ(keyDisplayName(KeyCode::superKey), "Super");
    EXPECT_EQ(keyDisplayName(KeyCode::newKey), "New");
    EXPECT_EQ(keyDisplayName(KeyCode::deleteKey), "Delete");
}

TEST(KeyLabel, EveryDisplayNameIsCapitalisedWordsSingleSpaced) {
    for (KeyCode code : allKeyCodes()) {
        const std::string label = keyLabel(code);
        ASSERT_FALSE(label.empty()) << keyCodeName(code);
        if (label == "fn" || static_cast<unsigned char>(label.front()) >= 0x80) {
            continue;  // the labels that are signs, and fn, are shown as they are
        }
        EXPECT_EQ(label.find("  "), std::string::npos) << label;
        EXPECT_NE(label.back(), ' ') << label;
        for (std::size_t start = 0; start != std::string::npos;) {
            const char first = label[start];
            EXPECT_FALSE('a' <= first && first <= 'z') << label;
            const std::size_t space = label.find(' ', start);
            start = space == std::string::npos ? space : space + 1;
        }
    }
}

}  // namespace
}  // namespace app
