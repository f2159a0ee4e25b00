#include "app/utils/supported_modifier.h"

#include <algorithm>
#include <array>

#include "app/utils/key_code.h"

namespace app {
namespace {

constexpr auto kSupportedModifiers = std::to_array<KeyCode>({
    KeyCode::fn,
    KeyCode::shift,
    KeyCode::meta,
    KeyCode::alt,
    KeyCode::control,
    KeyCode::controlLeft,
    KeyCode::shiftLeft,
    KeyCode::altLeft,
    KeyCode::metaLeft,
    KeyCode::controlRight,
    KeyCode::shiftRight,
    KeyCode::altRight,
    KeyCode::metaRight,
    KeyCode::capsLock,
});

}  // namespace

bool isSupportedModifier(KeyId key) noexcept {
    return std::ranges::find(kSupportedModifiers, key, logicalKey) != kSupportedModifiers.end();
}

}  // namespace app
