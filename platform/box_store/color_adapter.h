#pragma once

#include <cstdint>

#include "platform/box_store/type_adapter.h"

namespace box_store {

// A colour is its 32-bit ARGB value, alpha in the top byte.
using ArgbColor = std::uint32_t;

// The store's own adapter for colours: the value as a double, like every
// integer of the store. Reading keeps the low 32 bits of the truncated value.
class ColorAdapter final : public TypedAdapter<ArgbColor> {
public:
    static constexpr std::uint8_t id = 200;

    std::uint8_t typeId() const override { return id; }
    ArgbColor read(BoxReader& reader) const override;
    void write(BoxWriter& writer, const ArgbColor& color) const override;
};

}  // namespace box_store
