#pragma once

#include <optional>

#include <QString>

#include "app/models/box_writes.h"
#include "app/models/key_set.h"
#include "app/models/mixer_input_ref.h"
#include "app/models/shortcut_maps.h"
#include "app/models/tally_light_map.h"
#include "ordelle/models/color.h"
#include "platform/box_store/box_store.h"
#include "platform/state/container.h"

namespace app {

// The global colours as stored; each is absent until it was first written.
struct StoredGlobalColors {
    std::optional<ordelle::Color> live;
    std::optional<ordelle::Color> preview;
};

// The program's one way to what it remembers between runs: five boxes in the
// application cache directory, and one read and one write per stored value.
// The writes return at once: a failure goes to the uncaught-error hook, since
// no caller waits for it, and the value (BoxWrites) says that writes fail until
// one succeeds again. The reads fail on a stored value of the wrong shape.
// The state container holds the one of the program (boxManagerProvider); a
// test gives its container one over a temporary directory.
class BoxManager final : public state::Notifier<BoxWrites> {
public:
    // Registers the adapters; no box is open yet.
    BoxManager();

    // Opens the boxes in directory + "/boxes_quendle", created with its parents
    // when missing. Boxes open already stay as they are. Fails with
    // box_store::BoxOpenError when a box cannot be opened.
    void openBoxes(const QString& directory);
    // Closes every open box.
    void closeTallyLightBox();

    // Empty when nothing is stored; integer keys come back as their text.
    TallyLightMap getTallyLightMap() const;
    void putTallyLightMap(const TallyLightMap& lights);

    // Empty when nothing is stored.
    ShortcutsByLight getShortcuts() const;
    void putShortcuts(const ShortcutsByLight& shortcuts);

    // Empty when nothing is stored; the keys in their stored order.
    KeySet getGlobalLiveKeySet() const;
    void putGlobalLiveKeySet(const KeySet& keys);

    // The mixer inputs each light follows, one key per light. An entry that cannot be read is
    // left out with a warning line: losing what one light followed must not lose the others'.
    FollowedInputsByLight getFollowedInputs() const;
    // An empty list drops what the light followed.
    void putFollowedInputs(const std::string& lightId, const FollowedInputs& inputs);

    StoredGlobalColors getGlobalColor() const;
    // Writes the preview colour, then the live colour.
    void putGlobalColor(ordelle::Color live, ordelle::Color preview);

private:
    std::optional<box_store::BoxValue> get(const QString& boxName, std::string_view key) const;
    template <class MakeValue>
    void put(const QString& boxName, std::string_view key, const MakeValue& makeValue);
    void setWrites(BoxWrites writes);

    box_store::BoxStore m_store;
};

extern const state::Provider<BoxManager> boxManagerProvider;

}  // namespace app
