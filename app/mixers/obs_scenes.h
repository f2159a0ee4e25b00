#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "app/mixers/obs_messages.h"

namespace app::mixers {

// What is known of the OBS scenes that the program and the preview show: the items of each
// scene reached from them, through nested scenes and groups. It tells which scenes must still be
// read and which inputs a scene shows; it keeps no scene that is no longer reached, so what OBS
// can make it hold is bounded by the scenes followed.
class ObsScenes final {
public:
    // Scenes followed from the program and preview together; a setup that nests more is followed
    // only this far (the nearest first).
    static constexpr std::size_t maxScenes = 32;
    // Nestings followed below a program or preview scene; a loop of scenes, which OBS does not
    // make but a peer could claim, ends at the first scene met again.
    static constexpr int maxDepth = 8;

    // A scene's items as OBS listed them, and whether it lists them as a group's.
    struct Scene {
        bool group = false;
        std::vector<obs::SceneItem> items;
    };
    // A scene reached whose items are not known yet, and whether OBS lists them as a group's.
    struct Unknown {
        QString name;
        bool group = false;

        friend bool operator==(const Unknown&, const Unknown&) = default;
    };
    struct Reach {
        std::vector<Unknown> unknown;
        // More than maxScenes scenes are reached; the farthest are not followed.
        bool cut = false;
    };

    // The scenes reached from the roots (nested ones through any item, shown or hidden, so that
    // showing one needs no read), nearest first: those still to be read. The scenes not reached
    // are forgotten.
    Reach follow(const QStringList& roots);
    // The names of the inputs the scene shows: its shown inputs and those of its shown nested
    // scenes and groups, as far as they are known.
    QSet<QString> visibleInputs(const QString& root) const;

    // Whether the scene is a group, for a scene it knows.
    std::optional<bool> isGroup(const QString& scene) const;
    void setItems(const QString& scene, bool group, std::vector<obs::SceneItem> items);
    // False when the scene or its item is not known.
    bool setItemEnabled(const QString& scene, qint64 sceneItemId, bool enabled);
    // A scene, group or input renamed: inputs and scenes share OBS's names.
    void rename(const QString& from, const QString& to);
    void clear() { m_scenes.clear(); }

private:
    QHash<QString, Scene> m_scenes;
};

}  // namespace app::mixers
