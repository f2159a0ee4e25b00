#include "app/utils/sendable_nickname.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(SendableNickname, NamesTheFirstCharacterTheLightsCannotTake) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"Cam 1", std::nullopt},
        {"", std::nullopt},
        {"카메라 1", std::nullopt},
        {"  <b>&  ", std::nullopt},
        {"\xE2\x98\x85 Cam \xE2\x82\xAC", std::nullopt},   // a star and the euro sign are in
        {"Cam \xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},      // an emoji
        {"Jos\xC3\xA9 \xC3\xB1", "\xC3\xA9"},              // e acute before n tilde
        {"\xF0\x9F\x8E\xA5\xC3\xA9", "\xF0\x9F\x8E\xA5"},  // a camera, then e acute
    };
    for (const auto& [nickname, refused] : cases) {
        EXPECT_EQ(firstUnsendableCharacter(nickname), refused) << nickname;
    }
}

}  // namespace
}  // namespace app
