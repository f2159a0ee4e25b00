#include "app/utils/key_cap_labels.h"

#include <gtest/gtest.h>

#include "app/utils/key_code.h"

namespace app {
namespace {

KeyId id(KeyCode code) {
    return logicalKey(code);
}

TEST(KeyCapLabels, ModifiersFirstThenTheOtherKeysEachInTheSetsOrder) {
    struct Case {
        KeySet keys;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {{}, {}},
        {{id(KeyCode::keyA), id(KeyCode::controlLeft)}, {"\u2303", "A"}},
        {{id(KeyCode::controlLeft), id(KeyCode::keyA)}, {"\u2303", "A"}},
        {{id(KeyCode::keyB), id(KeyCode::altRight), id(KeyCode::keyA), id(KeyCode::capsLock),
          id(KeyCode::shiftLeft)},
         {"\u2325", "\u21EA", "\u21E7", "B", "A"}},
        {{id(KeyCode::f13), id(KeyCode::fn), id(KeyCode::numpad5)}, {"fn", "F13", "Numpad 5"}},
        {{id(KeyCode::enter), id(KeyCode::deleteKey)}, {"\u21A9\uFE0E", "\u232B"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyCapLabels(c.keys), c.labels);
    }
}

TEST(KeyCapLabels, KeysWithoutKeyCodeShowAnEmptyCap) {
    struct Case {
        KeySet keys;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        // alt through its unsided virtual-key code
        {{0x1600000012}, {""}},
        {{id(KeyCode::keyA), 0x1600000012, id(KeyCode::shiftLeft)}, {"\u21E7", "A", ""}},
        {{0x100000504, id(KeyCode::metaLeft), 0x41}, {"\u229E", "", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyCapLabels(c.keys), c.labels);
    }
}

}  // namespace
}  // namespace app
