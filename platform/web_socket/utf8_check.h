#pragma once

#include <QByteArrayView>

namespace web_socket {

// Checks that bytes are UTF-8 as they arrive, in pieces: a text message may be split across
// frames and reads anywhere, even inside a character. Overlong forms, surrogates and code points
// beyond U+10FFFF are refused, as a peer must not send them.
class Utf8Check final {
public:
    // False once the bytes taken so far cannot begin valid UTF-8; it stays false.
    bool take(QByteArrayView bytes);
    // The bytes taken so far end on a whole character.
    bool complete() const { return m_needed == 0 && !m_failed; }
    void reset() { *this = Utf8Check(); }

private:
    bool takeByte(unsigned char byte);

    char32_t m_codePoint = 0;
    // The smallest code point the current character's length may carry.
    char32_t m_lowest = 0;
    int m_needed = 0;
    bool m_failed = false;
};

// Whether the bytes are whole, valid UTF-8.
bool isUtf8(QByteArrayView bytes);

}  // namespace web_socket
