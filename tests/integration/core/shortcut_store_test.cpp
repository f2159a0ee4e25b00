#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "app/providers/global_live_key_set_provider.h"
#include "app/providers/shortcut_provider.h"
#include "app/utils/key_code.h"
#include "app/utils/shortcut_text.h"
#include "platform/box_store/box_store.h"
#include "tests/integration/core/core_fixture.h"

namespace app::testing_core {
namespace {

using Json = nlohmann::json;

constexpr KeyId ctrl = logicalKey(KeyCode::controlLeft);
const KeySet p1{ctrl, logicalKey(KeyCode::digit1)};
const KeySet p2{ctrl, logicalKey(KeyCode::digit2)};
const KeySet p3{logicalKey(KeyCode::f5)};
const KeySet live1{ctrl, logicalKey(KeyCode::digit0)};
const KeySet live2{logicalKey(KeyCode::space)};

Json ids(const KeySet& keys) {
    return keys.keys();
}

class ShortcutStore : public CoreFixture {
protected:
    Shortcut& shortcuts() { return container().notifier(shortcutProvider); }
    // The stored shortcut map, as JSON.
    Json stored() { return Json::parse(shortcutsToText(boxes().getShortcuts())); }
    void store(const ShortcutsByLight& byLight) { boxes().putShortcuts(byLight); }
    LightShortcuts of(const std::string& id) { return shortcuts().getAllShortcuts(id).value(); }
    static LightShortcutMap previews(const std::string& id, const std::vector<KeySet>& sets) {
        LightShortcutMap map;
        for (const KeySet& keys : sets) {
            map.insertOrAssign(keys, PreviewIntent{id});
        }
        return map;
    }
};

TEST_F(ShortcutStore, StartsEmptyAndGivesAConnectingLightItsStoredShortcuts) {
    store({{"A", previews("A", {p1, p2})}});
    EXPECT_TRUE(shortcuts().state().empty());
    connect("A");
    EXPECT_EQ(of("A"), (LightShortcuts{.live = std::nullopt, .previews = {{p1, p2}}}));
    EXPECT_EQ(shortcuts().getAllShortcuts("B"), std::nullopt);
}

TEST_F(ShortcutStore, AConnectingLightLosesAllItsPreviewsWhenAnotherActiveLightUsesOne) {
    container().notifier(globalLiveKeySetProvider).setLiveKeySet(live1);
    shortcuts();
    connect("B");
    shortcuts().setShortcuts({.id = "B", .previewKeySets = {{p2}}});
    store({{"B", previews("B", {p2})}, {"A", previews("A", {p1, p2})}});

    connect("A");
    EXPECT_EQ(of("A"), (LightShortcuts{.live = live1, .previews = std::nullopt}));
    EXPECT_EQ(of("B"), (LightShortcuts{.live = live1, .previews = {{p2}}}));
    // Not rewritten until the next save.
    EXPECT_EQ(stored()["A"], (Json{{"previews", {ids(p1), ids(p2)}}}));

    shortcuts().setShortcuts({});
    EXPECT_EQ(stored()["A"], (Json{{"live", ids(live1)}}));
}

TEST_F(ShortcutStore, OfTwoLightsStoredWithTheSamePreviewTheFirstInRegistryOrderKeepsIt) {
    connect("A");
    connect("B");
    store({{"B", previews("B", {p1, p3})}, {"A", previews("A", {p1})}});
    shortcuts();   // made after A and B were active: its state is still empty
    connect("C");  // one pass makes the records of A, B and C
    EXPECT_EQ(of("A"), (LightShortcuts{.live = std::nullopt, .previews = {{p1}}}));
    EXPECT_EQ(of("B"), (LightShortcuts{}));
    EXPECT_EQ(of("C"), (LightShortcuts{}));
    shortcuts().setShortcuts({});
    EXPECT_EQ(
        stored(),
        (Json{{"B", Json::object()}, {"A", {{"previews", {ids(p1)}}}}, {"C", Json::object()}}));
}

TEST_F(ShortcutStore, EmptyPreviewListLeavesOnlyTheLiveEntry) {
    shortcuts();
    connect("X");
    shortcuts().setShortcuts({.id = "X", .liveKeySet = live1, .previewKeySets = {{p1}}});
    shortcuts().setShortcuts({.id = "X", .previewKeySets = std::vector<KeySet>{}});
    EXPECT_EQ(of("X"), (LightShortcuts{.live = live1, .previews = std::nullopt}));
    EXPECT_EQ(stored(), (Json{{"X", {{"live", ids(live1)}}}}));
}

TEST_F(ShortcutStore, ANewLiveKeySetReachesEveryActiveLightAndOnlyTheirStoredForm) {
    shortcuts();
    for (const std::string id : {"X", "Y", "Z"}) {
        connect(id);
    }
    shortcuts().setShortcuts({.id = "Z", .liveKeySet = live1, .previewKeySets = {{p3}}});
    controller().setDisconnected("Z");
    EXPECT_EQ(shortcuts().getAllShortcuts("Z"), std::nullopt);

    shortcuts().setShortcuts({.liveKeySet = live2});
    EXPECT_EQ(of("X").live, live2);
    EXPECT_EQ(of("Y").live, live2);
    EXPECT_EQ(boxes().getGlobalLiveKeySet(), live2);
    EXPECT_EQ(stored(), (Json{{"X", {{"live", ids(live2)}}},
                              {"Y", {{"live", ids(live2)}}},
                              {"Z", {{"previews", {ids(p3)}}, {"live", ids(live1)}}}}));

    // Back again, Z takes the live key set of today.
    connect("Z");
    EXPECT_EQ(of("Z"), (LightShortcuts{.live = live2, .previews = {{p3}}}));
}

TEST_F(ShortcutStore, WithoutALiveKeySetNoLightHasALiveEntry) {
    shortcuts();
    connect("X");
    shortcuts().setShortcuts({.id = "X", .previewKeySets = {{p1}}});
    EXPECT_EQ(of("X"), (LightShortcuts{.live = std::nullopt, .previews = {{p1}}}));
    EXPECT_EQ(stored(), (Json{{"X", {{"previews", {ids(p1)}}}}}));
}

// Emptying the live key set must stop the old one from firing.
TEST_F(ShortcutStore, EmptyingTheLiveKeySetRemovesEveryLiveEntry) {
    shortcuts();
    connect("X");
    shortcuts().setShortcuts({.id = "X", .liveKeySet = live1, .previewKeySets = {{p1}}});
    shortcuts().setShortcuts({.liveKeySet = KeySet()});
    EXPECT_EQ(of("X"), (LightShortcuts{.live = std::nullopt, .previews = {{p1}}}));
    EXPECT_EQ(stored(), (Json{{"X", {{"previews", {ids(p1)}}}}}));
    EXPECT_TRUE(boxes().getGlobalLiveKeySet().empty());
}

TEST_F(ShortcutStore, APreviewEqualToTheLiveKeySetCollapsesIntoTheLiveEntry) {
    shortcuts();
    connect("X");
    shortcuts().setShortcuts({.id = "X", .liveKeySet = live1, .previewKeySets = {{p1, live1}}});
    EXPECT_EQ(of("X"), (LightShortcuts{.live = live1, .previews = {{p1}}}));
    EXPECT_EQ(shortcuts().state().at("X").shortcuts.size(), 2U);
}

TEST_F(ShortcutStore, TheLiveKeySetIsReadFromItsBoxInStoredOrder) {
    const KeySet reversed{logicalKey(KeyCode::digit0), ctrl};
    boxes().putGlobalLiveKeySet(reversed);
    EXPECT_EQ(container().read(globalLiveKeySetProvider).keys(), reversed.keys());
}

struct DuplicateCase {
    const char* name;
    DuplicateQuery query;
    DuplicateCheck expected;
};

// A has p1, B has p2, both with live1.
class DuplicateChecks : public ShortcutStore,
                        public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(DuplicateChecks, FindsTheFirstClashingOtherLight) {
    shortcuts();
    connect("A");
    connect("B");
    connect("C");
    shortcuts().setShortcuts({.id = "A", .liveKeySet = live1, .previewKeySets = {{p1}}});
    shortcuts().setShortcuts({.id = "B", .previewKeySets = {{p2}}});
    EXPECT_EQ(shortcuts().checkDuplicateWithOthers(GetParam().query), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    ShortcutStore, DuplicateChecks,
    ::testing::Values(
        DuplicateCase{"NothingClashes", {.newLiveKeys = p3, .newPreviews = {{p3}}}, {}},
        DuplicateCase{"PreviewOfAnother",
                      {.newPreviews = {{p3, p2}}, .ownerId = "C"},
                      {.previewDuplicatedId = "B"}},
        DuplicateCase{"OwnPreviewDoesNotClash", {.newPreviews = {{p2}}, .ownerId = "B"}, {}},
        DuplicateCase{
            "WithoutOwnerEveryLightCounts", {.newPreviews = {{p2}}}, {.previewDuplicatedId = "B"}},
        DuplicateCase{"PreviewEqualToTheLiveKeySet",
                      {.newPreviews = {{live1}}, .ownerId = "C"},
                      {.previewDuplicatedId = "A"}},
        DuplicateCase{"LiveEqualToAPreview", {.newLiveKeys = p1}, {.liveDuplicatedId = "A"}},
        DuplicateCase{"LiveIsNeverComparedWithLive", {.newLiveKeys = live1}, {}},
        DuplicateCase{"FirstClashingLightWins",
                      {.newLiveKeys = p2, .newPreviews = {{p1}}},
                      {.previewDuplicatedId = "A"}},
        DuplicateCase{"BothClashesOfOneLight",
                      {.newLiveKeys = p2, .newPreviews = {{p2}}, .ownerId = "A"},
                      {.liveDuplicatedId = "B", .previewDuplicatedId = "B"}}),
    [](const ::testing::TestParamInfo<DuplicateCase>& test) {
        return std::string(test.param.name);
    });

TEST_F(ShortcutStore, ActiveShortcutsFollowTheRegistryOrder) {
    shortcuts();
    connect("B");
    connect("A");
    shortcuts().setShortcuts({.id = "A", .previewKeySets = {{p1}}});
    std::vector<std::string> order;
    for (const auto& [id, light] : shortcuts().getActiveShortcuts()) {
        order.push_back(id);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A"}));
}

TEST_F(ShortcutStore, EditingIsAFlagOfItsOwn) {
    EXPECT_FALSE(shortcuts().isEditing());
    shortcuts().startShortcutEditing();
    EXPECT_TRUE(shortcuts().isEditing());
    shortcuts().endShortcutEditing();
    EXPECT_FALSE(shortcuts().isEditing());
}

// A stored map that cannot be read must not keep lights from connecting.
TEST_F(ShortcutStore, AnUnreadableStoredMapCountsAsEmpty) {
    shortcuts();
    boxes().closeTallyLightBox();
    {
        box_store::BoxStore store;
        store.init(boxDirectory() + "/boxes_quendle");
        store.openBox("shortcut_box").put("shortcut_map", box_store::BoxValue::text("{\"A\":[1]"));
    }
    boxes().openBoxes(boxDirectory());
    connect("A");
    EXPECT_EQ(of("A"), LightShortcuts{});
}

}  // namespace
}  // namespace app::testing_core
