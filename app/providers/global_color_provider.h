#pragma once

#include <optional>
#include <string>

#include "ordelle/models/color.h"
#include "platform/state/container.h"

namespace app {

// The colours every light uses for live and preview.
struct GlobalColors {
    ordelle::Color liveColor = ordelle::defaultLiveColor;
    ordelle::Color previewColor = ordelle::defaultPreviewColor;

    friend bool operator==(const GlobalColors&, const GlobalColors&) = default;
};

std::string toString(const GlobalColors& colors);

// Holds the global colours: read from the box once, applied to every
// reachable light when changed, and written back.
class GlobalColor final : public state::Notifier<GlobalColors> {
public:
    explicit GlobalColor(state::Ref& ref);

    // Changes the colours given; the others stay.
    void setColor(std::optional<ordelle::Color> liveColor,
                  std::optional<ordelle::Color> previewColor);
    const GlobalColors& colors() const { return state(); }

private:
    state::Ref& m_ref;
};

extern const state::Provider<GlobalColor> globalColorProvider;

}  // namespace app
