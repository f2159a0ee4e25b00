#include "app/utils/key_cap_labels.h"

#include <algorithm>
#include <optional>

#include "app/utils/key_code.h"
#include "app/utils/key_label.h"
#include "app/utils/supported_modifier.h"

namespace app {

std::vector<std::string> keyCapLabels(const KeySet& keys) {
    std::vector<KeyId> shown = keys.keys();
    // The iterator form: clang 14, which checks this code, cannot compile the ranges one with
    // this standard library.
    std::stable_partition(shown.begin(), shown.end(),
                          [](KeyId key) { return isSupportedModifier(key); });

    std::vector<std::string> labels;
    labels.reserve(shown.size());
    for (KeyId key : shown) {
        const std::optional<KeyCode> code = fromLogicalKey(key);
        labels.push_back(code ? keyLabel(*code) : std::string());
    }
    return labels;
}

}  // namespace app
