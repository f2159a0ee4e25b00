#pragma once

#include <cstdint>

namespace box_store::type_bytes {

// Key types.
inline constexpr std::uint8_t integerKey = 0;
inline constexpr std::uint8_t textKey = 1;

// Value types; records take their adapter's type id plus 32.
inline constexpr std::uint8_t integer = 1;
inline constexpr std::uint8_t text = 4;
inline constexpr std::uint8_t integerList = 6;
inline constexpr std::uint8_t map = 11;
inline constexpr std::uint8_t firstRecord = 32;

}  // namespace box_store::type_bytes
