#include "app/utils/key_code.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(KeyCode, HasTwoHundredFortyKeysWithDistinctIds) {
    std::set<KeyId> ids;
    for (KeyCode code : allKeyCodes()) {
        ids.insert(logicalKey(code));
    }
    EXPECT_EQ(allKeyCodes().size(), 240u);
    EXPECT_EQ(ids.size(), allKeyCodes().size());
}

TEST(KeyCode, EveryKeyRoundTripsThroughItsId) {
    for (KeyCode code : allKeyCodes()) {
        EXPECT_EQ(fromLogicalKey(logicalKey(code)), code) << keyCodeName(code);
    }
}

TEST(KeyCode, EveryKeyHasItsOwnName) {
    std::set<std::string_view> names;
    for (KeyCode code : allKeyCodes()) {
        EXPECT_FALSE(keyCodeName(code).empty());
        names.insert(keyCodeName(code));
    }
    EXPECT_EQ(names.size(), allKeyCodes().size());
}

TEST(KeyCode, KeysHaveTheIdsOfTheirGroup) {
    struct Case {
        KeyCode code;
        KeyId id;
        std::string_view name;
    };
    const Case cases[] = {
        {KeyCode::space, 0x20, "space"},
        {KeyCode::quote, 0x22, "quote"},
        {KeyCode::backquote, 0x60, "backquote"},
        {KeyCode::enter, 0x10000000d, "enter"},
        {KeyCode::deleteKey, 0x10000007f, "deleteKey"},
        {KeyCode::insert, 0x100000407, "insert"},
        {KeyCode::arrowDown, 0x100000301, "arrowDown"},
        {KeyCode::pageUp, 0x100000308, "pageUp"},
        {KeyCode::superKey, 0x10000010e, "superKey"},
        {KeyCode::printScreen, 0x100000608, "printScreen"},
        {KeyCode::brightnessUp, 0x100000602, "brightnessUp"},
        {KeyCode::wakeUp, 0x10000060b, "wakeUp"},
        {KeyCode::controlLeft, 0x200000100, "controlLeft"},
        {KeyCode::metaRight, 0x200000107, "metaRight"},
        {KeyCode::control, 0x2000001f0, "control"},
        {KeyCode::meta, 0x2000001f6, "meta"},
        {KeyCode::numpadDivide, 0x20000022f, "numpadDivide"},
        {KeyCode::numpadEnter, 0x20000020d, "numpadEnter"},
        {KeyCode::numpadParenRight, 0x200000229, "numpadParenRight"},
        {KeyCode::intlYen, 0x200000022, "intlYen"},
        {KeyCode::kanaMode, 0x100000718, "kanaMode"},
        {KeyCode::suspend, 0x200000000, "suspend"},
        {KeyCode::abort, 0x200000003, "abort"},
        {KeyCode::newKey, 0x100000a0a, "newKey"},
        {KeyCode::zoomToggle, 0x100000d4e, "zoomToggle"},
        {KeyCode::speechInputToggle, 0x100000f02, "speechInputToggle"},
        {KeyCode::launchAssistant, 0x100000b0e, "launchAssistant"},
        {KeyCode::browserFavorites, 0x100000c02, "browserFavorites"},
        {KeyCode::mailSend, 0x100000a04, "mailSend"},
        {KeyCode::gameButtonThumbRight, 0x20000031c, "gameButtonThumbRight"},
        {KeyCode::gameButtonZ, 0x20000031f, "gameButtonZ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logicalKey(c.code), c.id) << c.name;
        EXPECT_EQ(keyCodeName(c.code), c.name);
    }
}

std::vector<std::string> numberedNames(const std::string& prefix, int first, int last) {
    std::vector<std::string> names;
    for (int number = first; number <= last; ++number) {
        names.push_back(prefix + std::to_string(number));
    }
    return names;
}

std::vector<std::string> letterNames() {
    std::vector<std::string> names;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        names.push_back(std::string("key") + letter);
    }
    return names;
}

TEST(KeyCode, RangesMapInOrderOntoConsecutiveIds) {
    struct Case {
        std::vector<std::string> names;
        KeyId firstId;
    };
    const Case cases[] = {
        {letterNames(), 0x61},
        {numberedNames("digit", 0, 9), 0x30},
        {numberedNames("f", 1, 24), 0x100000801},
        {numberedNames("numpad", 0, 9), 0x200000230},
        {numberedNames("lang", 1, 5), 0x200000010},
        {numberedNames("gameButton", 1, 16), 0x200000301},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const std::optional<KeyCode> code = fromLogicalKey(c.firstId + static_cast<KeyId>(i));
            ASSERT_TRUE(code.has_value()) << c.names[i];
            EXPECT_EQ(keyCodeName(*code), c.names[i]);
        }
    }
}

TEST(KeyCode, IdsOutsideTheListHaveNoKeyCode) {
    const KeyId ids[] = {
        0x1600000012,  // alt through its unsided virtual-key code
        0x41,          // an upper-case letter: letters are named by their lower-case one
        0x0,          0x100000000, 0x200000009, 0x100000504, -1,
    };
    for (KeyId id : ids) {
        EXPECT_EQ(fromLogicalKey(id), std::nullopt) << std::hex << id;
    }
}

}  // namespace
}  // namespace app
