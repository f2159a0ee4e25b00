#include "ordelle/utils/json_object_cutter.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ordelle/utils/cp949_codec.h"

namespace ordelle {
namespace {

using Objects = std::vector<std::string>;

// Feeds the reads one after the other and gathers every object they complete.
Objects cutReads(JsonObjectCutter& cutter, const std::vector<std::string>& reads) {
    Objects objects;
    for (const std::string& read : reads) {
        for (const QByteArray& object : cutter.cut(QByteArrayView(read.data(), read.size()))) {
            objects.push_back(object.toStdString());
        }
    }
    return objects;
}

Objects cutReads(const std::vector<std::string>& reads) {
    JsonObjectCutter cutter;
    return cutReads(cutter, reads);
}

const std::string pong = R"({"id":"A1","type":"pong"})";
const std::string handshake = R"({"id":"A1","type":"handshake","body":{"device_id":"A1"}})";

// A nickname message whose text is Korean in CP949. "갂" is a code whose trail byte is the ASCII
// letter 'A'; the others have trail bytes above 0x80.
std::string koreanNickname() {
    return R"({"id":"A1","type":"nickname","body":{"nickname":")" +
           ordelle::cp949::encode("카메라 갂 \"1\"") + R"("}})";
}

TEST(JsonObjectCutter, CutsReadsIntoObjects) {
    struct Case {
        const char* what;
        std::vector<std::string> reads;
        Objects objects;
    };
    const Case cases[] = {
        {"one object", {pong}, {pong}},
        {"a trailing newline", {pong + "\n"}, {pong}},
        {"two objects in one read", {handshake + pong}, {handshake, pong}},
        {"two objects apart", {handshake + "\r\n" + pong + "\n"}, {handshake, pong}},
        {"garbage around objects", {"hello " + pong + " ] } \" world"}, {pong}},
        {"garbage only", {"no message here ]}\n"}, {}},
        {"one object over two reads", {handshake.substr(0, 20), handshake.substr(20)}, {handshake}},
        {"the second object over two reads",
         {pong + handshake.substr(0, 9), handshake.substr(9) + pong},
         {pong, handshake, pong}},
        {"nested objects", {R"({"a":{"b":{}},"c":1})"}, {R"({"a":{"b":{}},"c":1})"}},
        {"braces inside a string", {R"({"n":"}{"})" + pong}, {R"({"n":"}{"})", pong}},
        {"an escaped quote", {R"({"n":"a\"}"})" + pong}, {R"({"n":"a\"}"})", pong}},
        {"an escaped backslash before the closing quote",
         {R"({"n":"a\\"})" + pong},
         {R"({"n":"a\\"})", pong}},
        {"an escape cut between reads",
         {R"({"n":"a\)", R"("}"})" + pong},
         {R"({"n":"a\"}"})", pong}},
        // A CP949 trail byte that is a backslash: it escapes nothing, the quote after it closes.
        {"a trail byte that is a backslash",
         {"{\"n\":\"\x81\\\"}" + pong},
         {"{\"n\":\"\x81\\\"}", pong}},
        {"a trail byte that is a closing brace",
         {"{\"n\":1\x81}}" + pong},
         {"{\"n\":1\x81}}", pong}},
        {"a trail byte that is an opening brace between objects", {"\x81{" + pong}, {pong}},
        // A quote cannot be a trail byte: it closes the string even right after a lead byte.
        {"a lead byte before the closing quote",
         {"{\"n\":\"\x81\"}" + pong},
         {"{\"n\":\"\x81\"}", pong}},
        {"a lead byte and its trail byte in two reads",
         {"{\"n\":\"\x81", "\\\"}" + pong},
         {"{\"n\":\"\x81\\\"}", pong}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cutReads(c.reads), c.objects) << c.what;
    }
}

TEST(JsonObjectCutter, AnUnfinishedObjectWaitsForTheNextRead) {
    JsonObjectCutter cutter;
    EXPECT_EQ(cutReads(cutter, {pong + "\n" + handshake.substr(0, 30)}), Objects{pong});
    EXPECT_EQ(cutter.waitingBytes(), 30);
    EXPECT_EQ(cutReads(cutter, {handshake.substr(30)}), Objects{handshake});
    EXPECT_EQ(cutter.waitingBytes(), 0);
}

// Wherever TCP cuts a message, also inside a two-byte Korean character or an escape, it comes
// out whole and once.
TEST(JsonObjectCutter, JoinsAMessageCutAnywhere) {
    const std::string message = koreanNickname();
    for (std::size_t cut = 0; cut <= message.size(); ++cut) {
        EXPECT_EQ(cutReads({message.substr(0, cut), message.substr(cut) + pong}),
                  (Objects{message, pong}))
            << "cut at " << cut;
    }
    std::vector<std::string> bytes;
    for (char byte : message) {
        bytes.emplace_back(1, byte);
    }
    EXPECT_EQ(cutReads(bytes), Objects{message});
}

std::string objectOfSize(qsizetype size) {
    const std::string start = R"({"id":"A1","type":"nickname","nickname":")";
    const std::string end = R"("})";
    return start + std::string(static_cast<std::size_t>(size) - start.size() - end.size(), 'x') +
           end;
}

TEST(JsonObjectCutter, KeepsObjectsUpToTheLimit) {
    const std::string largest = objectOfSize(JsonObjectCutter::maxObjectBytes);
    EXPECT_EQ(cutReads({largest}), Objects{largest});
    const std::size_t half = largest.size() / 2;
    EXPECT_EQ(cutReads({largest.substr(0, half), largest.substr(half)}), Objects{largest});
}

// A longer object is dropped as soon as it passes the limit, in one read or over many, and what
// follows it is cut as usual.
TEST(JsonObjectCutter, DropsAnObjectPastTheLimit) {
    const std::string tooLong = objectOfSize(JsonObjectCutter::maxObjectBytes + 1);
    EXPECT_EQ(cutReads({tooLong + pong}), Objects{pong});

    JsonObjectCutter cutter;
    Objects objects;
    for (std::size_t start = 0; start < tooLong.size(); start += 100) {
        const Objects cut = cutReads(cutter, {tooLong.substr(start, 100)});
        objects.insert(objects.end(), cut.begin(), cut.end());
        EXPECT_LE(cutter.waitingBytes(), JsonObjectCutter::maxObjectBytes);
    }
    EXPECT_EQ(objects, Objects{});
    EXPECT_EQ(cutReads(cutter, {pong}), Objects{pong});
}

// An object of the given number of values: one member, an array of the rest.
std::string objectOfValues(int values) {
    std::string object = R"({"a":[0)";
    for (int value = 1; value < values; ++value) {
        object += ",0";
    }
    return object + "]}";
}

// An object of the given number of members, each a value of its own and a comma before all but
// the first: twice as many values, less one.
std::string objectOfMembers(int members) {
    std::string object = "{";
    for (int member = 0; member < members; ++member) {
        object +=
            (member == 0 ? "\"" : ",\"") + std::to_string(member) + "\":" + std::to_string(member);
    }
    return object + "}";
}

// Objects of more values than a light sends are skipped whole, however they arrive; what follows
// them is read.
TEST(JsonObjectCutter, SkipsAnObjectOfTooManyValues) {
    const int most = JsonObjectCutter::maxObjectValues;
    struct Case {
        std::string object;
        bool kept;
    };
    const Case cases[] = {
        {objectOfValues(most), true},
        {objectOfValues(most + 1), false},
        {objectOfMembers((most + 1) / 2), true},
        {objectOfMembers((most + 1) / 2 + 1), false},
        // Colons and commas inside strings are text.
        {R"({"a":")" + std::string(1000, ',') + std::string(1000, ':') + R"("})", true},
        {"{\"a\":" + std::string(most, '{') + std::string(most, '}') + "}", true},
    };
    for (const Case& c : cases) {
        const Objects expected = c.kept ? Objects{c.object, pong} : Objects{pong};
        EXPECT_EQ(cutReads({c.object + pong}), expected) << c.object;
        EXPECT_EQ(cutReads({c.object.substr(0, 7), c.object.substr(7) + pong}), expected)
            << c.object;
    }
}

// A cutter whose clock a test moves by hand.
class CutterWithClock {
public:
    static constexpr std::chrono::milliseconds maxWait{2'000};

    Objects cut(const std::vector<std::string>& reads) { return cutReads(m_cutter, reads); }
    Objects expire() {
        Objects objects;
        for (const QByteArray& object : m_cutter.expire()) {
            objects.push_back(object.toStdString());
        }
        return objects;
    }
    void advance(std::chrono::milliseconds step) { m_now += step; }
    JsonObjectCutter& cutter() { return m_cutter; }

private:
    JsonObjectCutter::Moment m_now{std::chrono::hours(1)};
    JsonObjectCutter m_cutter{maxWait, [this] {
                                  return m_now;
                              }};
};

// A light's messages behind a message that broke off are read once that one has waited too
// long, whether its end never comes or more of the light's messages come after it.
TEST(JsonObjectCutter, DropsAnObjectThatWaitsTooLongAndReadsWhatCameBehindIt) {
    const std::string state = R"({"id":"A1","type":"state","body":{"state":"live"}})";
    struct Case {
        const char* what;
        std::vector<std::string> before;
        Objects afterWait;
        std::vector<std::string> later;
        Objects afterLater;
    };
    const Case cases[] = {
        {"a broken message, then whole ones",
         {R"({"id":"A1","type":"po)", pong + state},
         {pong, state},
         {pong},
         {pong}},
        {"a broken message with a body open",
         {R"({"id":"A1","body":{"x":"y)", pong, state},
         {pong, state},
         {},
         {}},
        {"a broken message, then one on its way",
         {R"({"id":"A1","type":"po)", state + pong.substr(0, 12)},
         {state},
         {pong.substr(12) + pong},
         {pong, pong}},
        {"a broken message alone", {R"({"id":"A1","type":"po)"}, {}, {pong}, {pong}},
        {"a broken message in Korean",
         {R"({"id":"A1","body":{"nickname":")" + ordelle::cp949::encode("갂{\""), pong},
         {pong},
         {},
         {}},
    };
    for (const Case& c : cases) {
        CutterWithClock reading;
        EXPECT_EQ(reading.cut(c.before), Objects{}) << c.what;
        reading.advance(CutterWithClock::maxWait - std::chrono::milliseconds(1));
        EXPECT_EQ(reading.cutter().timeLeft(), std::chrono::milliseconds(1)) << c.what;
        EXPECT_EQ(reading.expire(), Objects{}) << c.what;
        reading.advance(std::chrono::milliseconds(1));
        EXPECT_EQ(reading.expire(), c.afterWait) << c.what;
        EXPECT_EQ(reading.cut(c.later), c.afterLater) << c.what;
    }
}

// Bytes that come after the wait drop the object first, also when nothing expired it.
TEST(JsonObjectCutter, BytesAfterTheWaitDropTheObjectFirst) {
    CutterWithClock reading;
    EXPECT_EQ(reading.cut({R"({"id":"A1","type":"po)"}), Objects{});
    reading.advance(CutterWithClock::maxWait);
    EXPECT_EQ(reading.cut({pong}), Objects{pong});
    EXPECT_EQ(reading.cutter().timeLeft(), std::nullopt);
    EXPECT_EQ(reading.cutter().waitingBytes(), 0);
}

// A message on its way when the object before it passes its size is read whole.
TEST(JsonObjectCutter, ReadsWhatCameBehindAnObjectPastTheLimit) {
    const std::string broken = R"({"id":"A1","type":"nickname","nickname":")";
    const std::string filler(
        static_cast<std::size_t>(JsonObjectCutter::maxObjectBytes) - broken.size() - 10, 'x');
    const std::string state = R"({"id":"A1","type":"state","body":{"state":"live"}})";
    EXPECT_EQ(cutReads({broken + filler, pong + state}), (Objects{pong, state}));
    EXPECT_EQ(cutReads({broken + filler + pong.substr(0, 20), pong.substr(20), state}),
              (Objects{pong, state}));
}

TEST(JsonObjectCutter, WithoutAClockObjectsWaitForEver) {
    JsonObjectCutter cutter;
    EXPECT_EQ(cutReads(cutter, {handshake.substr(0, 20)}), Objects{});
    EXPECT_EQ(cutter.timeLeft(), std::nullopt);
    EXPECT_TRUE(cutter.expire().isEmpty());
    EXPECT_EQ(cutReads(cutter, {handshake.substr(20)}), Objects{handshake});
}

}  // namespace
}  // namespace ordelle
