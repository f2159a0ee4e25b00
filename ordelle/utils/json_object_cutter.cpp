#include "ordelle/utils/json_object_cutter.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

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

// Whether the byte is part of a two-byte code (a character, never structure), given whether the
// byte before it was a lead byte; moves that on to this byte.
bool isCharacterCode(unsigned char byte, bool& afterLeadByte) {
    const bool isTrail = afterLeadByte && isTrailByte(byte);
    afterLeadByte = !isTrail && isLeadByte(byte);
    return isTrail || afterLeadByte;
}

// The braces that may begin an object in held bytes that begin with one, after that one: the
// first few, which are tried, and the last.
struct LaterStarts {
    std::vector<qsizetype> first;
    std::optional<qsizetype> last;
};

LaterStarts laterObjectStarts(QByteArrayView held, std::size_t tries) {
    LaterStarts starts;
    bool afterLeadByte = false;
    for (qsizetype index = 1; index < held.size(); ++index) {
        const auto byte = static_cast<unsigned char>(held[index]);
        if (!isCharacterCode(byte, afterLeadByte) && byte == '{') {
            if (starts.first.size() < tries) {
                starts.first.push_back(index);
            }
            starts.last = index;
        }
    }
    return starts;
}

}  // namespace

JsonObjectCutter::JsonObjectCutter(std::chrono::milliseconds maxWait, Clock clock)
    : m_maxWait(maxWait), m_clock(std::move(clock)) {}

QByteArrayList JsonObjectCutter::cut(QByteArrayView bytes) {
    QByteArrayList objects = expire();
    scan(bytes, objects);
    return objects;
}

QByteArrayList JsonObjectCutter::expire() {
    QByteArrayList objects;
    if (m_depth > 0 && m_clock && m_clock() - m_began >= m_maxWait) {
        dropObject({}, objects);
    }
    return objects;
}

std::optional<std::chrono::milliseconds> JsonObjectCutter::timeLeft() const {
    if (m_depth == 0 || !m_clock) {
        return std::nullopt;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_began + m_maxWait - m_clock());
    return std::max(left, std::chrono::milliseconds(0));
}

int JsonObjectCutter::scan(QByteArrayView bytes, QByteArrayList& objects) {
    int ended = 0;
    // Where the current object starts in these bytes; an object carried over from earlier bytes
    // continues from the first one.
    qsizetype objectStart = 0;
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        if (m_depth > 0 && m_waiting.size() + (index - objectStart + 1) > maxObjectBytes) {
            dropObject(bytes.sliced(objectStart, index - objectStart), objects);
            // What the dropped object held may have left another one open, which goes on here.
            objectStart = index;
        }
        const auto byte = static_cast<unsigned char>(bytes[index]);
        const bool inCharacterCode = isCharacterCode(byte, m_afterLeadByte);
        if (m_depth == 0) {
            if (byte == '{' && !inCharacterCode) {
                beginObject();
                objectStart = index;
            }
            continue;
        }
        if (inCharacterCode) {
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
        } else if (byte == ':' || byte == ',') {
            ++m_values;
        } else if (byte == '{') {
            ++m_depth;
        } else if (byte == '}' && --m_depth == 0) {
            m_waiting.append(bytes.sliced(objectStart, index - objectStart + 1));
            QByteArray object = std::exchange(m_waiting, {});
            if (m_values <= maxObjectValues) {
                objects.append(std::move(object));
            }
            ++ended;
        }
    }
    if (m_depth > 0) {
        m_waiting.append(bytes.sliced(objectStart));
    }
    return ended;
}

void JsonObjectCutter::beginObject() {
    m_depth = 1;
    m_inString = false;
    m_escaped = false;
    m_values = 0;
    m_began = m_clock ? m_clock() : Moment();
    m_secondReading = m_readingAgain;
}

void JsonObjectCutter::dropObject(QByteArrayView tail, QByteArrayList& objects) {
    QByteArray held = std::exchange(m_waiting, {});
    held.append(tail);
    const bool firstReading = !m_secondReading;
    forgetObject();
    if (firstReading) {
        readAgain(held, objects);
    }
}

// A light whose message broke off (or a peer that sent half of one before the light's own
// messages) must not lose what came behind it: the first brace in the held bytes from which an
// object ends is where reading goes on. When none ends yet, the last brace is taken as the start
// of a message still on its way.
void JsonObjectCutter::readAgain(const QByteArray& held, QByteArrayList& objects) {
    const LaterStarts starts = laterObjectStarts(held, maxRestarts);
    const bool afterLeadByte = m_afterLeadByte;
    m_readingAgain = true;
    bool ended = false;
    for (auto start = starts.first.begin(); start != starts.first.end() && !ended; ++start) {
        // A brace is never a lead byte, so what follows it is read as after a character.
        m_afterLeadByte = false;
        ended = scan(QByteArrayView(held).sliced(*start), objects) > 0;
        if (!ended) {
            forgetObject();
        }
    }
    if (!ended && starts.last) {
        m_afterLeadByte = false;
        scan(QByteArrayView(held).sliced(*starts.last), objects);
    }
    m_readingAgain = false;
    m_afterLeadByte = afterLeadByte;
}

void JsonObjectCutter::forgetObject() {
    m_waiting.clear();
    m_depth = 0;
    m_inString = false;
    m_escaped = false;
    m_values = 0;
}

}  // namespace ordelle
