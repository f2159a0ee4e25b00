#include "ordelle/utils/json_object_cutter.h"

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
    const std::string start = R"({"id":"A1","type":"nickname","body":{"nickname":")";
    const std::string end = R"("}})";
    return start + std::string(static_cast<std::size_t>(size) - start.size() - end.size(), 'x') +
           end;
}

TEST(JsonObjectCutter, KeepsObjectsUpToTheLimit) {
    const std::string largest = objectOfSize(JsonObjectCutter::maxObjectBytes);
    EXPECT_EQ(cutReads({largest}), Objects{largest});
    EXPECT_EQ(cutReads({largest.substr(0, 40'000), largest.substr(40'000)}), Objects{largest});
}

// A longer object is dropped as soon as it passes the limit, in one read or over many, and what
// follows it is cut as usual.
TEST(JsonObjectCutter, DropsAnObjectPastTheLimit) {
    const std::string tooLong = objectOfSize(JsonObjectCutter::maxObjectBytes + 1);
    EXPECT_EQ(cutReads({tooLong + pong}), Objects{pong});

    JsonObjectCutter cutter;
    Objects objects;
    for (std::size_t start = 0; start < tooLong.size(); start += 1000) {
        const Objects cut = cutReads(cutter, {tooLong.substr(start, 1000)});
        objects.insert(objects.end(), cut.begin(), cut.end());
        EXPECT_LE(cutter.waitingBytes(), JsonObjectCutter::maxObjectBytes);
    }
    EXPECT_EQ(objects, Objects{});
    EXPECT_EQ(cutReads(cutter, {pong}), Objects{pong});
}

}  // namespace
}  // namespace ordelle
