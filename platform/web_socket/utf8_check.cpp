#include "platform/web_socket/utf8_check.h"

namespace web_socket {

bool Utf8Check::take(QByteArrayView bytes) {
    for (const char byte : bytes) {
        if (m_failed) {
            break;
        }
        m_failed = !takeByte(static_cast<unsigned char>(byte));
    }
    return !m_failed;
}

bool Utf8Check::takeByte(unsigned char byte) {
    if (m_needed == 0) {
        if (byte < 0x80) {
            return true;
        }
        if ((byte & 0xE0) == 0xC0) {
            m_needed = 1;
            m_codePoint = byte & 0x1F;
            m_lowest = 0x80;
        } else if ((byte & 0xF0) == 0xE0) {
            m_needed = 2;
            m_codePoint = byte & 0x0F;
            m_lowest = 0x800;
        } else if ((byte & 0xF8) == 0xF0) {
            m_needed = 3;
            m_codePoint = byte & 0x07;
            m_lowest = 0x10000;
        } else {
            return false;
        }
        return true;
    }
    if ((byte & 0xC0) != 0x80) {
        return false;
    }
    m_codePoint = (m_codePoint << 6) | (byte & 0x3F);
    if (--m_needed > 0) {
        return true;
    }
    const bool surrogate = m_codePoint >= 0xD800 && m_codePoint <= 0xDFFF;
    return m_codePoint >= m_lowest && m_codePoint <= 0x10FFFF && !surrogate;
}

bool isUtf8(QByteArrayView bytes) {
    Utf8Check check;
    return check.take(bytes) && check.complete();
}

}  // namespace web_socket
