#include "app/utils/supported_modifier.h"

#include <set>

#include <gtest/gtest.h>

#include "app/utils/key_code.h"

namespace app {
namespace {

TEST(SupportedModifier, ExactlyTheFourteenModifierKeys) {
    const std::set<KeyCode> modifiers = {
        KeyCode::fn,         KeyCode::capsLock,  KeyCode::shift,       KeyCode::shiftLeft,
        KeyCode::shiftRight, KeyCode::control,   KeyCode::controlLeft, KeyCode::controlRight,
        KeyCode::alt,        KeyCode::altLeft,   KeyCode::altRight,    KeyCode::meta,
        KeyCode::metaLeft,   KeyCode::metaRight,
    };
    ASSERT_EQ(modifiers.size(), 14u);
    for (KeyCode code : allKeyCodes()) {
        EXPECT_EQ(isSupportedModifier(logicalKey(code)), modifiers.contains(code))
            << keyCodeName(code);
    }
}

TEST(SupportedModifier, KeysWithoutKeyCodeAreNotModifiers) {
    // 0x1600000012 is alt through its unsided virtual-key code, 0x1600000010
    // the unsided shift code shifted into the unlisted range.
    for (KeyId id : {KeyId{0x1600000012}, KeyId{0x1600000010}, KeyId{0x100000504}, KeyId{0}}) {
        EXPECT_FALSE(isSupportedModifier(id)) << std::hex << id;
    }
}

}  // namespace
}  // namespace app
