#include "app/utils/shortcut_text.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/box_store/box_errors.h"

namespace app {
namespace {

const KeyId wideKey = (KeyId{1} << 40) + 65;

TEST(ShortcutText, WritesEachLightWithTheMembersItHas) {
    const struct {
        const char* name;
        ShortcutsByLight shortcuts;
        const char* text;
    } cases[] = {
        {"two previews, no live",
         {{"A1", {{KeySet{97}, PreviewIntent{"A1"}}, {KeySet{98}, PreviewIntent{"A1"}}}}},
         R"({"A1":{"previews":[[97],[98]]}})"},
        {"live only", {{"A1", {{KeySet{17, 76}, LiveIntent{}}}}}, R"({"A1":{"live":[17,76]}})"},
        {"previews and live, live first in the map",
         {{"A1", {{KeySet{17, 76}, LiveIntent{}}, {KeySet{wideKey}, PreviewIntent{"A1"}}}}},
         R"({"A1":{"previews":[[1099511627841]],"live":[17,76]}})"},
        {"neither", {{"A1", {}}}, R"({"A1":{}})"},
        {"the last live entry wins",
         {{"A1", {{KeySet{1}, LiveIntent{}}, {KeySet{2}, LiveIntent{}}}}},
         R"({"A1":{"live":[2]}})"},
        {"lights in map order",
         {{"B2", {}}, {"A1", {{KeySet{3, 1, 2}, PreviewIntent{"A1"}}}}},
         R"({"B2":{},"A1":{"previews":[[3,1,2]]}})"},
        {"no lights", {}, "{}"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(shortcutsToText(test.shortcuts), test.text) << test.name;
    }
}

TEST(ShortcutText, ReadsPreviewsThenLiveForEachLight) {
    const ShortcutsByLight read = shortcutsFromText(
        R"({"B2": {"live": [17, 76]}, "A1": {"previews": [[97], [98]], "live": [17, 76]}})");
    const ShortcutsByLight expected{
        {"B2", {{KeySet{17, 76}, LiveIntent{}}}},
        {"A1",
         {{KeySet{97}, PreviewIntent{"A1"}},
          {KeySet{98}, PreviewIntent{"A1"}},
          {KeySet{17, 76}, LiveIntent{}}}},
    };
    EXPECT_EQ(read, expected);
}

TEST(ShortcutText, APreviewEqualToTheLiveSetIsReadAsTheLiveEntryInItsPlace) {
    const ShortcutsByLight read =
        shortcutsFromText(R"({"A1":{"previews":[[2,1],[3]],"live":[1,2]}})");
    const LightShortcutMap& shortcuts = read.at("A1");
    ASSERT_EQ(shortcuts.size(), 2U);
    EXPECT_EQ(shortcuts.begin()->first.keys(), (std::vector<KeyId>{2, 1}));
    EXPECT_EQ(shortcuts.begin()->second, ShortcutIntent(LiveIntent{}));
    EXPECT_EQ(shortcuts.at(KeySet{3}), ShortcutIntent(PreviewIntent{"A1"}));
}

TEST(ShortcutText, ReadsBackWhatItWrote) {
    const ShortcutsByLight shortcuts{
        {"A1", {{KeySet{wideKey, 2}, PreviewIntent{"A1"}}, {KeySet{9}, LiveIntent{}}}},
        {"\xEC\xB9\xB4", {}},
        {"C3", {{KeySet{5}, PreviewIntent{"C3"}}}},
    };
    EXPECT_EQ(shortcutsFromText(shortcutsToText(shortcuts)), shortcuts);
}

TEST(ShortcutText, ATextOfAnotherShapeFailsClearly) {
    for (const char* text : {
             "",
             "not json",
             "[]",
             R"({"A1":[]})",
             R"({"A1":{"previews":[97]}})",
             R"({"A1":{"previews":{"a":[97]}}})",
             R"({"A1":{"live":97}})",
             R"({"A1":{"live":[97.5]}})",
             R"({"A1":{"live":["97"]}})",
             R"({"A1":{"live":[9223372036854775808]}})",
             R"({"A1":{"live":[98598E4848]}})",
         }) {
        EXPECT_THROW(shortcutsFromText(text), box_store::BoxTypeError) << text;
    }
}

}  // namespace
}  // namespace app
