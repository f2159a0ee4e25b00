#include "ordelle/utils/json_object_cutter.h"

#include <utility>

namespace ordelle {
namespace {

// CP949 lead bytes, and the bytes that may follow one to make a two-byte code. The trail range
// takes in ASCII letters and punctuation, among them '[', '\', ']', '{' and '}'.
bool isLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

bool isTrailByte(unsigned char byte) {
    return byte >= 0x41 && byte <= 0xFE;
}

}  // namespace

QByteArrayList JsonObjectCutter::cut(QByteArrayView bytes) {
    QByteArrayList objects;
    // Where the current object starts in these bytes; an object carried over from earlier bytes
    // continues from the first one.
    qsizetype objectStart = 0;
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        const auto byte = static_cast<unsigned char>(bytes[index]);
        const bool isTrail = m_afterLeadByte && isTrailByte(byte);
        m_afterLeadByte = !isTrail && isLeadByte(byte);
        // Part of a two-byte code: a character, never structure.
        const bool isCharacterCode = isTrail || m_afterLeadByte;
        if (m_depth == 0) {
            if (byte == '{' && !isCharacterCode) {
                m_depth = 1;
                objectStart = index;
            }
            continue;
        }
        if (m_waiting.size() + (index - objectStart + 1) > maxObjectBytes) {
            dropObject();
            continue;
        }
        if (isCharacterCode) {
            // Whatever a backslash before it escaped, it was this code.
            m_escaped = false;
        } else if (m_inString) {
            if (m_escaped) {
                m_escaped = false;
            } else if (byte == '\\') {
                m_escaped = true;
            } else if (byte == '"') {
                m_inString = false;
            }
        } else if (byte == '"') {
            m_inString = true;
        } else if (byte == '{') {
            ++m_depth;
        } else if (byte == '}' && --m_depth == 0) {
            m_waiting.append(bytes.sliced(objectStart, index - objectStart + 1));
            objects.append(std::exchange(m_waiting, {}));
        }
    }
    if (m_depth > 0) {
        m_waiting.append(bytes.sliced(objectStart));
    }
    return objects;
}

void JsonObjectCutter::dropObject() {
    m_waiting.clear();
    m_depth = 0;
    m_inString = false;
    m_escaped = false;
}

}  // namespace ordelle
