#pragma once

#include <cstdint>

#include "ordelle/models/device_state.h"
#include "platform/box_store/type_adapter.h"

namespace app {

// Stores a state as one byte, its position plus one (init 1 ... live 6).
class DeviceStateAdapter final : public box_store::TypedAdapter<ordelle::DeviceState> {
public:
    static constexpr std::uint8_t id = 1;

    std::uint8_t typeId() const override { return id; }
    // A byte outside 2 to 6 reads as init: no operation ever stores init, so
    // nothing meaningful is lost by not failing on it.
    ordelle::DeviceState read(box_store::BoxReader& reader) const override;
    void write(box_store::BoxWriter& writer, const ordelle::DeviceState& state) const override;
};

}  // namespace app
