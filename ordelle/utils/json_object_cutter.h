#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>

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
//
// What a peer sends is bounded before anything parses it: an object of more values than a light
// ever sends is skipped whole, and one that stays unfinished past its size, or past its time when
// the cutter has a clock, is dropped. The bytes it held are then read again from the next brace
// in them, so that the messages a light sent behind a broken one are still read.
class JsonObjectCutter final {
public:
    using Moment = std::chrono::steady_clock::time_point;
    using Clock = std::function<Moment()>;

    // The longest object kept. A longer one is dropped as soon as it passes this size, so that
    // a peer cannot make the server hold back more than this per connection. A light's longest
    // message is a few hundred bytes; the JSON reader takes about 25 ns a byte at its slowest
    // (Korean text, long numbers), so no object kept costs more than about 100 us to read.
    static constexpr qsizetype maxObjectBytes = 4 * 1024;
    // The most values an object may hold, counted over all its levels as the colons and commas
    // between them. A light's messages hold about ten. The JSON reader adds each member of an
    // object after a search through those before it, so thousands of members in one object cost
    // milliseconds; this many cost microseconds.
    static constexpr int maxObjectValues = 64;
    // How many braces inside a dropped object are tried as the start of the next one: enough
    // for a broken message of a light, too few for a peer to make one drop cost much.
    static constexpr std::size_t maxRestarts = 8;

    // Objects wait for their end as long as it takes.
    JsonObjectCutter() = default;
    // An object still unfinished this long after it began is dropped.
    JsonObjectCutter(std::chrono::milliseconds maxWait, Clock clock);

    // The objects that these bytes complete, in order, after those that dropping an object that
    // has waited too long brings out.
    QByteArrayList cut(QByteArrayView bytes);
    // Drops the object that has waited too long, if one has, and gives the objects found in what
    // it held; nothing else.
    QByteArrayList expire();
    // How long the object that waits now may still wait; none while none waits, or when objects
    // may wait for ever.
    std::optional<std::chrono::milliseconds> timeLeft() const;

    // The bytes held back for an object that is not finished yet.
    qsizetype waitingBytes() const noexcept { return m_waiting.size(); }

private:
    // Reads the bytes on from the state the cutter is in; gives how many objects they ended,
    // those with too many values among them.
    int scan(QByteArrayView bytes, QByteArrayList& objects);
    void beginObject();
    // Forgets the object being read, whose bytes are those held and the given tail. One that
    // began in what the peer sent is read again from its next brace; one that began in such
    // a second reading is not, so that no byte is read more than a few times.
    void dropObject(QByteArrayView tail, QByteArrayList& objects);
    void readAgain(const QByteArray& held, QByteArrayList& objects);
    void forgetObject();

    std::chrono::milliseconds m_maxWait{0};
    Clock m_clock;

    QByteArray m_waiting;
    // Open braces of the current object; 0 between objects.
    int m_depth = 0;
    bool m_inString = false;
    bool m_escaped = false;
    int m_values = 0;
    // When the current object began.
    Moment m_began;
    // The current object began in bytes read a second time.
    bool m_secondReading = false;
    bool m_readingAgain = false;
    // The last byte was the lead byte of a two-byte code.
    bool m_afterLeadByte = false;
};

}  // namespace ordelle
