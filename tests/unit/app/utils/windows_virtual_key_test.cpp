#include "app/utils/windows_virtual_key.h"

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "app/utils/key_code.h"

namespace app {
namespace {

// Consecutive virtual-key codes from `first`, one per key.
struct Row {
    int first;
    std::vector<KeyId> keys;
};

std::vector<KeyId> ids(std::initializer_list<KeyCode> codes) {
    std::vector<KeyId> keys;
    for (KeyCode code : codes) {
        keys.push_back(logicalKey(code));
    }
    return keys;
}

// `count` keys with consecutive ids from `first`.
std::vector<KeyId> idRange(KeyCode first, int count) {
    std::vector<KeyId> keys;
    for (int i = 0; i < count; ++i) {
        keys.push_back(logicalKey(first) + i);
    }
    return keys;
}

std::map<int, KeyId> expectedTable() {
    using K = KeyCode;
    const Row rows[] = {
        {0x08, ids({K::backspace, K::tab})},
        {0x0D, ids({K::enter})},
        {0x10, ids({K::shiftLeft, K::controlLeft})},
        {0x13, ids({K::pause, K::capsLock, K::lang1})},
        {0x1B, ids({K::escape, K::convert})},
        {0x20, ids({K::space, K::pageUp, K::pageDown, K::end, K::home})},
        {0x25, ids({K::arrowLeft, K::arrowUp, K::arrowRight, K::arrowDown, K::select, K::print})},
        {0x2C, ids({K::printScreen, K::insert, K::deleteKey, K::help})},
        {0x30, idRange(K::digit0, 10)},
        {0x41, idRange(K::keyA, 26)},
        {0x5B, ids({K::metaLeft, K::metaRight, K::contextMenu})},
        {0x5F, ids({K::sleep})},
        {0x60, idRange(K::numpad0, 10)},
        {0x6A, ids({K::numpadMultiply, K::numpadAdd, K::numpadComma, K::numpadSubtract,
                    K::numpadDecimal, K::numpadDivide})},
        {0x70, idRange(K::f1, 24)},
        {0x90, ids({K::numLock, K::scrollLock, K::numpadEqual})},
        {0xA0, ids({K::shiftLeft, K::shiftRight, K::controlLeft, K::controlRight, K::altLeft,
                    K::altRight})},
        {0xA6, ids({K::browserBack, K::browserForward, K::browserRefresh, K::browserStop,
                    K::browserSearch, K::browserFavorites, K::browserHome})},
        {0xAD, ids({K::audioVolumeMute, K::audioVolumeDown, K::audioVolumeUp})},
        {0xB2, ids({K::mediaStop, K::mediaPlayPause, K::launchMail})},
        {0xBA,
         ids({K::semicolon, K::equal, K::comma, K::minus, K::period, K::slash, K::backquote})},
        {0xC3, idRange(K::gameButton8, 9)},
        {0xDB, ids({K::bracketLeft, K::backslash, K::bracketRight, K::quote})},
        // keys outside KeyCode
        {0x03, {0x100000504}},
        {0x0C, {0x100000401}},
        {0x17, {0x100000713, 0x100000706, 0x100000719}},
        {0x1E, {0x100000501, 0x10000070b}},
        {0x2B, {0x100000506}},
        {0xF6, {0x100000503}},
        {0xFA, {0x10000050a}},
    };
    std::map<int, KeyId> table;
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.keys.size(); ++i) {
            const bool added = table.emplace(row.first + static_cast<int>(i), row.keys[i]).second;
            EXPECT_TRUE(added) << "code listed twice in the test: " << row.first + i;
        }
    }
    return table;
}

TEST(WindowsVirtualKey, TableListsExactlyTheKnownCodes) {
    const std::map<int, KeyId> expected = expectedTable();
    ASSERT_EQ(expected.size(), 157u);

    std::map<int, KeyId> actual;
    for (const VirtualKeyMapping& mapping : windowsVirtualKeyTable()) {
        actual.emplace(mapping.virtualKey, mapping.key);
    }
    EXPECT_EQ(windowsVirtualKeyTable().size(), 157u);
    EXPECT_EQ(actual, expected);
}

TEST(WindowsVirtualKey, EveryCodeGivesItsListedKeyOrAnIdOfItsOwn) {
    const std::map<int, KeyId> expected = expectedTable();
    for (int code = 0; code <= 0x1FF; ++code) {
        const auto listed = expected.find(code);
        const KeyId want = listed != expected.end() ? listed->second : 0x1600000000 + code;
        EXPECT_EQ(keyIdFromVirtualKey(code), want) << std::hex << code;
    }
}

TEST(WindowsVirtualKey, ModifiersKeepTheirSide) {
    struct Case {
        int code;
        KeyCode key;
    };
    const Case cases[] = {
        {0x10, KeyCode::shiftLeft},   {0xA0, KeyCode::shiftLeft},   {0xA1, KeyCode::shiftRight},
        {0x11, KeyCode::controlLeft}, {0xA2, KeyCode::controlLeft}, {0xA3, KeyCode::controlRight},
        {0xA4, KeyCode::altLeft},     {0xA5, KeyCode::altRight},    {0x5B, KeyCode::metaLeft},
        {0x5C, KeyCode::metaRight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyIdFromVirtualKey(c.code), logicalKey(c.key)) << std::hex << c.code;
    }
}

TEST(WindowsVirtualKey, NoCodeGivesAnUnsidedModifier) {
    const KeyId unsided[] = {logicalKey(KeyCode::shift), logicalKey(KeyCode::control),
                             logicalKey(KeyCode::alt), logicalKey(KeyCode::meta)};
    for (int code = 0; code <= 0x1FF; ++code) {
        const KeyId key = keyIdFromVirtualKey(code);
        for (KeyId modifier : unsided) {
            EXPECT_NE(key, modifier) << std::hex << code;
        }
    }
}

TEST(WindowsVirtualKey, UnsidedAltCodeIsNoKeyCode) {
    EXPECT_EQ(keyIdFromVirtualKey(0x12), 0x1600000012);
    EXPECT_EQ(fromLogicalKey(keyIdFromVirtualKey(0x12)), std::nullopt);
}

}  // namespace
}  // namespace app
