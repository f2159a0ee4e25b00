#include "app/utils/device_state_adapter.h"

#include "platform/box_store/box_reader.h"
#include "platform/box_store/box_writer.h"

namespace app {

using ordelle::DeviceState;

DeviceState DeviceStateAdapter::read(box_store::BoxReader& reader) const {
    const std::uint8_t stored = reader.readByte();
    const auto first = static_cast<std::uint8_t>(DeviceState::connecting) + 1;
    const auto last = static_cast<std::uint8_t>(DeviceState::live) + 1;
    if (stored < first || stored > last) {
        return DeviceState::init;
    }
    return static_cast<DeviceState>(stored - 1);
}

void DeviceStateAdapter::write(box_store::BoxWriter& writer, const DeviceState& state) const {
    writer.writeByte(static_cast<std::uint8_t>(state) + 1);
}

}  // namespace app
