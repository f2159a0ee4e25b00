#include "app/providers/global_color_provider.h"

#include "app/controllers/tally_light_controller.h"
#include "app/utils/box_manager.h"

namespace app {
namespace {

// Both stored colours, or the defaults: a single stored colour is not used
// until the next change writes the pair.
GlobalColors storedOrDefault(BoxManager& boxes) {
    const StoredGlobalColors stored = boxes.getGlobalColor();
    if (stored.live && stored.preview) {
        return {.liveColor = *stored.live, .previewColor = *stored.preview};
    }
    return {};
}

}  // namespace

const state::Provider<GlobalColor> globalColorProvider{
    "globalColorProvider", [](state::Ref& ref) {
        return std::make_unique<GlobalColor>(ref);
    }};

std::string toString(const GlobalColors& colors) {
    return "GlobalColors(liveColor: " + ordelle::colorText(colors.liveColor) +
           ", previewColor: " + ordelle::colorText(colors.previewColor) + ")";
}

GlobalColor::GlobalColor(state::Ref& ref)
    : Notifier(storedOrDefault(ref.notifier(boxManagerProvider))), m_ref(ref) {}

void GlobalColor::setColor(std::optional<ordelle::Color> liveColor,
                           std::optional<ordelle::Color> previewColor) {
    setState({.liveColor = liveColor.value_or(state().liveColor),
              .previewColor = previewColor.value_or(state().previewColor)});
    TallyLightController& controller = m_ref.notifier(tallyLightControllerProvider);
    if (previewColor) {
        controller.setPreviewColor(*previewColor);
    }
    if (liveColor) {
        controller.setLiveColor(*liveColor);
    }
    m_ref.notifier(boxManagerProvider).putGlobalColor(state().liveColor, state().previewColor);
}

}  // namespace app
