#include "app/utils/key_label.h"

#include <algorithm>
#include <array>

#include "app/utils/key_display_name.h"

namespace app {
namespace {

// The signs are written as escapes so that the exact code points (the text
// presentation selector after the enter arrow among them) survive any editor.
// The left arrow stands for both backspace and arrow left.
constexpr auto kKnownKeyLabels = std::to_array<KnownKeyLabel>({
    {KeyCode::keyA, "A"},
    {KeyCode::keyB, "B"},
    {KeyCode::keyC, "C"},
    {KeyCode::keyD, "D"},
    {KeyCode::keyE, "E"},
    {KeyCode::keyF, "F"},
    {KeyCode::keyG, "G"},
    {KeyCode::keyH, "H"},
    {KeyCode::keyI, "I"},
    {KeyCode::keyJ, "J"},
    {KeyCode::keyK, "K"},
    {KeyCode::keyL, "L"},
    {KeyCode::keyM, "M"},
    {KeyCode::keyN, "N"},
    {KeyCode::keyO, "O"},
    {KeyCode::keyP, "P"},
    {KeyCode::keyQ, "Q"},
    {KeyCode::keyR, "R"},
    {KeyCode::keyS, "S"},
    {KeyCode::keyT, "T"},
    {KeyCode::keyU, "U"},
    {KeyCode::keyV, "V"},
    {KeyCode::keyW, "W"},
    {KeyCode::keyX, "X"},
    {KeyCode::keyY, "Y"},
    {KeyCode::keyZ, "Z"},
    {KeyCode::digit0, "0"},
    {KeyCode::digit1, "1"},
    {KeyCode::digit2, "2"},
    {KeyCode::digit3, "3"},
    {KeyCode::digit4, "4"},
    {KeyCode::digit5, "5"},
    {KeyCode::digit6, "6"},
    {KeyCode::digit7, "7"},
    {KeyCode::digit8, "8"},
    {KeyCode::digit9, "9"},
    {KeyCode::f1, "F1"},
    {KeyCode::f2, "F2"},
    {KeyCode::f3, "F3"},
    {KeyCode::f4, "F4"},
    {KeyCode::f5, "F5"},
    {KeyCode::f6, "F6"},
    {KeyCode::f7, "F7"},
    {KeyCode::f8, "F8"},
    {KeyCode::f9, "F9"},
    {KeyCode::f10, "F10"},
    {KeyCode::f11, "F11"},
    {KeyCode::f12, "F12"},
    {KeyCode::enter, "\u21A9\uFE0E"},  // ↩︎
    {KeyCode::escape, "\u238B"},       // ⎋
    {KeyCode::backspace, "\u2190"},    // ←
    {KeyCode::tab, "\u21E5"},          // ⇥
    {KeyCode::space, "\u2423"},        // ␣
    {KeyCode::capsLock, "\u21EA"},     // ⇪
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
    {KeyCode::home, "\u2196"},          // ↖
    {KeyCode::pageUp, "\u21DE"},        // ⇞
    {KeyCode::deleteKey, "\u232B"},     // ⌫
    {KeyCode::end, "\u2198"},           // ↘
    {KeyCode::pageDown, "\u21DF"},      // ⇟
    {KeyCode::arrowRight, "\u2192"},    // →
    {KeyCode::arrowLeft, "\u2190"},     // ←
    {KeyCode::arrowDown, "\u2193"},     // ↓
    {KeyCode::arrowUp, "\u2191"},       // ↑
    {KeyCode::controlLeft, "\u2303"},   // ⌃
    {KeyCode::controlRight, "\u2303"},  // ⌃
    {KeyCode::control, "\u2303"},       // ⌃
    {KeyCode::shiftLeft, "\u21E7"},     // ⇧
    {KeyCode::shiftRight, "\u21E7"},    // ⇧
    {KeyCode::shift, "\u21E7"},         // ⇧
    {KeyCode::altLeft, "\u2325"},       // ⌥
    {KeyCode::altRight, "\u2325"},      // ⌥
    {KeyCode::alt, "\u2325"},           // ⌥
    {KeyCode::metaLeft, "\u229E"},      // ⊞
    {KeyCode::metaRight, "\u229E"},     // ⊞
    {KeyCode::meta, "\u229E"},          // ⊞
    {KeyCode::fn, "fn"},
});

}  // namespace

std::span<const KnownKeyLabel> knownKeyLabels() noexcept {
    return kKnownKeyLabels;
}

std::string keyLabel(KeyCode code) {
    const auto known = std::ranges::find(kKnownKeyLabels, code, &KnownKeyLabel::code);
    return known != kKnownKeyLabels.end() ? std::string(known->label) : keyDisplayName(code);
}

}  // namespace app
