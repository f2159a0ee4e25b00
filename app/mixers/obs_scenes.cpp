#include "app/mixers/obs_scenes.h"

#include <deque>
#include <functional>

namespace app::mixers {
namespace {

using Scenes = QHash<QString, ObsScenes::Scene>;

struct Reached {
    QString name;
    bool group = false;
    int depth = 0;
};

// Visits each scene reached from the roots once, nearest first (so a scene met at two depths is
// followed from the nearer), through nested scenes and groups (only shown ones when asked), at
// most maxDepth deep and maxScenes in all. False when scenes were left out for the count.
bool walk(const Scenes& scenes, const QStringList& roots, bool shownOnly,
          const std::function<void(const Reached&, const ObsScenes::Scene*)>& visit) {
    QSet<QString> seen;
    std::deque<Reached> queue;
    bool whole = true;
    const auto reach = [&](const QString& name, bool group, int depth) {
        if (seen.contains(name)) {
            return;
        }
        if (static_cast<std::size_t>(seen.size()) == ObsScenes::maxScenes) {
            whole = false;
            return;
        }
        seen.insert(name);
        queue.push_back(Reached{name, group, depth});
    };
    for (const QString& root : roots) {
        reach(root, false, 0);
    }
    while (!queue.empty()) {
        const Reached reached = std::move(queue.front());
        queue.pop_front();
        const auto found = scenes.constFind(reached.name);
        visit(reached, found == scenes.cend() ? nullptr : &found.value());
        if (found == scenes.cend() || reached.depth == ObsScenes::maxDepth) {
            continue;
        }
        for (const obs::SceneItem& item : found->items) {
            if (item.kind != obs::ItemKind::input && (item.enabled || !shownOnly)) {
                reach(item.sourceName, item.kind == obs::ItemKind::group, reached.depth + 1);
            }
        }
    }
    return whole;
}

}  // namespace

ObsScenes::Reach ObsScenes::follow(const QStringList& roots) {
    Reach reach;
    QSet<QString> known;
    reach.cut = !walk(m_scenes, roots, false, [&](const Reached& reached, const Scene* scene) {
        if (scene == nullptr) {
            reach.unknown.push_back(Unknown{reached.name, reached.group});
        } else {
            known.insert(reached.name);
        }
    });
    m_scenes.removeIf([&](const auto& scene) { return !known.contains(scene.key()); });
    return reach;
}

QSet<QString> ObsScenes::visibleInputs(const QString& root) const {
    QSet<QString> inputs;
    walk(m_scenes, {root}, true, [&](const Reached&, const Scene* scene) {
        if (scene == nullptr) {
            return;
        }
        for (const obs::SceneItem& item : scene->items) {
            if (item.kind == obs::ItemKind::input && item.enabled) {
                inputs.insert(item.sourceName);
            }
        }
    });
    return inputs;
}

std::optional<bool> ObsScenes::isGroup(const QString& scene) const {
    const auto found = m_scenes.constFind(scene);
    if (found == m_scenes.cend()) {
        return std::nullopt;
    }
    return found->group;
}

void ObsScenes::setItems(const QString& scene, bool group, std::vector<obs::SceneItem> items) {
    m_scenes[scene] = Scene{group, std::move(items)};
}

bool ObsScenes::setItemEnabled(const QString& scene, qint64 sceneItemId, bool enabled) {
    const auto found = m_scenes.find(scene);
    if (found == m_scenes.end()) {
        return false;
    }
    for (obs::SceneItem& item : found->items) {
        if (item.sceneItemId == sceneItemId) {
            item.enabled = enabled;
            return true;
        }
    }
    return false;
}

void ObsScenes::rename(const QString& from, const QString& to) {
    if (m_scenes.contains(from)) {
        Scene scene = m_scenes.take(from);
        m_scenes[to] = std::move(scene);
    }
    for (Scene& scene : m_scenes) {
        for (obs::SceneItem& item : scene.items) {
            if (item.sourceName == from) {
                item.sourceName = to;
            }
        }
    }
}

}  // namespace app::mixers
