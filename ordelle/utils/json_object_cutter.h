#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>

namespace ordelle {

// Cuts the byte stream of one connection into the JSON objects it carries.
//
// TCP keeps no message boundaries: one read can hold two messages and one message can arrive over
// two reads. Every complete top-level object is one message, given in order; an object that is
// not finished yet waits for the next bytes; bytes outside objects (a trailing newline, stray
// garbage) are skipped. Nothing is parsed here: the cutter only follows braces, strings and
// escapes, and steps over each CP949 two-byte code as one unit, so that a trail byte that looks
// like a brace, a quote or a backslash never opens or ends anything.
class JsonObjectCutter final {
public:
    // The longest object kept. A longer one is dropped as soon as it passes this size, so that
    // a peer cannot make the server hold back more than this per connection.
    static constexpr qsizetype maxObjectBytes = 64 * 1024;

    // The objects that these bytes complete, in order.
    QByteArrayList cut(QByteArrayView bytes);

    // The bytes held back for an object that is not finished yet.
    qsizetype waitingBytes() const noexcept { return m_waiting.size(); }

private:
    // Forgets the object being read and goes back to looking for the next one.
    void dropObject();

    QByteArray m_waiting;
    // Open braces of the current object; 0 between objects.
    int m_depth = 0;
    bool m_inString = false;
    bool m_escaped = false;
    // The last byte was the lead byte of a two-byte code.
    bool m_afterLeadByte = false;
};

}  // namespace ordelle
