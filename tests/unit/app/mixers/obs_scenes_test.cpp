#include "app/mixers/obs_scenes.h"

#include <gtest/gtest.h>

namespace app::mixers {
namespace {

using obs::ItemKind;
using obs::SceneItem;

// Items are told apart by their names in these cases.
qint64 idOf(const QString& name) {
    return static_cast<qint64>(qHash(name) % 1'000'000);
}
SceneItem input(const QString& name, bool shown = true) {
    return SceneItem{name, idOf(name), shown, ItemKind::input};
}
SceneItem nested(const QString& name, bool shown = true, ItemKind kind = ItemKind::scene) {
    return SceneItem{name, idOf(name), shown, kind};
}

std::vector<QString> sorted(const QSet<QString>& names) {
    std::vector<QString> list(names.cbegin(), names.cend());
    std::sort(list.begin(), list.end());
    return list;
}

TEST(ObsScenesTest, NestedScenesAndGroupsAreReadBeforeTheyAreFollowed) {
    ObsScenes scenes;
    ObsScenes::Reach reach = scenes.follow({u"Show"_qs});
    EXPECT_EQ(reach.unknown, (std::vector<ObsScenes::Unknown>{{u"Show"_qs, false}}));

    scenes.setItems(u"Show"_qs, false,
                    {input(u"Cam 1"_qs), nested(u"Graphics"_qs, false),
                     nested(u"Cams"_qs, true, ItemKind::group)});
    reach = scenes.follow({u"Show"_qs});
    EXPECT_EQ(reach.unknown,
              (std::vector<ObsScenes::Unknown>{{u"Graphics"_qs, false}, {u"Cams"_qs, true}}));
    EXPECT_FALSE(reach.cut);

    scenes.setItems(u"Graphics"_qs, false, {input(u"Logo"_qs)});
    scenes.setItems(u"Cams"_qs, true, {input(u"Cam 2"_qs), input(u"Cam 3"_qs, false)});
    EXPECT_TRUE(scenes.follow({u"Show"_qs}).unknown.empty());
    EXPECT_EQ(sorted(scenes.visibleInputs(u"Show"_qs)),
              (std::vector<QString>{u"Cam 1"_qs, u"Cam 2"_qs}));

    ASSERT_TRUE(scenes.setItemEnabled(u"Show"_qs, idOf(u"Graphics"_qs), true));
    EXPECT_FALSE(scenes.setItemEnabled(u"Show"_qs, -1, true));
    EXPECT_EQ(sorted(scenes.visibleInputs(u"Show"_qs)),
              (std::vector<QString>{u"Cam 1"_qs, u"Cam 2"_qs, u"Logo"_qs}));
    EXPECT_EQ(scenes.isGroup(u"Cams"_qs), true);
    EXPECT_EQ(scenes.isGroup(u"Graphics"_qs), false);
}

TEST(ObsScenesTest, ScenesNoLongerReachedAreForgotten) {
    ObsScenes scenes;
    scenes.setItems(u"Wide"_qs, false, {input(u"Cam 1"_qs)});
    scenes.setItems(u"Close"_qs, false, {input(u"Cam 2"_qs)});
    EXPECT_TRUE(scenes.follow({u"Close"_qs}).unknown.empty());
    EXPECT_FALSE(scenes.isGroup(u"Wide"_qs));
    EXPECT_EQ(scenes.follow({u"Wide"_qs}).unknown,
              (std::vector<ObsScenes::Unknown>{{u"Wide"_qs, false}}));
}

TEST(ObsScenesTest, ALoopOfScenesEndsAndDepthAndCountAreBounded) {
    ObsScenes scenes;
    scenes.setItems(u"A"_qs, false, {input(u"In A"_qs), nested(u"B"_qs)});
    scenes.setItems(u"B"_qs, false, {input(u"In B"_qs), nested(u"A"_qs)});
    EXPECT_TRUE(scenes.follow({u"A"_qs}).unknown.empty());
    EXPECT_EQ(sorted(scenes.visibleInputs(u"B"_qs)),
              (std::vector<QString>{u"In A"_qs, u"In B"_qs}));

    // A chain deeper than followed: the scene at the deepest level still shows its inputs, the
    // one nested in it is not read.
    for (int level = 0; level <= ObsScenes::maxDepth; ++level) {
        scenes.setItems(
            QString::number(level), false,
            {input(u"In "_qs + QString::number(level)), nested(QString::number(level + 1))});
    }
    const ObsScenes::Reach deep = scenes.follow({u"0"_qs});
    EXPECT_TRUE(deep.unknown.empty());
    EXPECT_FALSE(deep.cut);
    EXPECT_EQ(scenes.visibleInputs(u"0"_qs).size(), ObsScenes::maxDepth + 1);
    EXPECT_TRUE(
        scenes.visibleInputs(u"0"_qs).contains(u"In "_qs + QString::number(ObsScenes::maxDepth)));

    // A scene nesting more scenes than followed.
    std::vector<SceneItem> many;
    for (std::size_t index = 0; index < ObsScenes::maxScenes + 5; ++index) {
        many.push_back(nested(u"S"_qs + QString::number(index)));
    }
    scenes.setItems(u"Wall"_qs, false, many);
    const ObsScenes::Reach wide = scenes.follow({u"Wall"_qs});
    EXPECT_TRUE(wide.cut);
    EXPECT_EQ(wide.unknown.size(), ObsScenes::maxScenes - 1);
}

TEST(ObsScenesTest, ARenameFollowsTheSceneAndItsItems) {
    ObsScenes scenes;
    scenes.setItems(u"Show"_qs, false, {input(u"Cam 1"_qs), nested(u"Graphics"_qs)});
    scenes.setItems(u"Graphics"_qs, false, {input(u"Logo"_qs)});
    scenes.rename(u"Graphics"_qs, u"Overlay"_qs);
    scenes.rename(u"Cam 1"_qs, u"Camera 1"_qs);
    EXPECT_TRUE(scenes.follow({u"Show"_qs}).unknown.empty());
    EXPECT_EQ(sorted(scenes.visibleInputs(u"Show"_qs)),
              (std::vector<QString>{u"Camera 1"_qs, u"Logo"_qs}));
}

}  // namespace
}  // namespace app::mixers
