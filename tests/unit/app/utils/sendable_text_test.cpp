#include "app/utils/sendable_text.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(SendableText, NamesTheFirstCharacterTheLightsCannotTake) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"Cam 1", std::nullopt},
        {"", std::nullopt},
        {"카메라 1", std::nullopt},
        {"  <b>&  ", std::nullopt},
        {"\xE2\x98\x85 Cam \xE2\x82\xAC", std::nullopt},   // a star and the euro sign are in
        {"Cam \xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},      // an emoji
        {"Jos\xC3\xA9 \xC3\xB1", "\xC3\xA9"},              // e acute before n tilde
        {"\xF0\x9F\x8E\xA5\xC3\xA9", "\xF0\x9F\x8E\xA5"},  // a camera, then e acute
        {"Cam\t1", "\t"},
        {"Cam 1\n", "\n"},
        {std::string("Cam\0001", 5), std::string(1, '\0')},
        {"\x1B[31mCam", "\x1B"},
        {"Cam\x7F", "\x7F"},
        {"Cam\xC2\x85", "\xC2\x85"},  // the next-line control
    };
    for (const auto& [nickname, refused] : cases) {
        EXPECT_EQ(firstUnsendableCharacter(nickname), refused) << nickname;
    }
}

// What stands in for a stored name that the lights cannot take: the name with each such character
// replaced, so that the light is still answered.
TEST(SendableText, ReplacesWhatTheLightsCannotTake) {
    const std::pair<std::string, std::string> cases[] = {
        {"Cam 1", "Cam 1"},
        {"카메라 1", "카메라 1"},
        {"Cam \xF0\x9F\x98\x80", "Cam ?"},
        {"\xF0\x9F\x8E\xA5\xC3\xA9 \xEA\xB0\x80", "?? 가"},
        {"Cam\n1\t", "Cam?1?"},
        {"\xFF\xFE", "??"},
    };
    for (const auto& [stored, sent] : cases) {
        EXPECT_EQ(sendableText(stored), sent) << stored;
    }
}

}  // namespace
}  // namespace app
