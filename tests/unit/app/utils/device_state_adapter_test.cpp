#include "app/utils/device_state_adapter.h"

#include <gtest/gtest.h>

#include "platform/box_store/adapter_registry.h"
#include "platform/box_store/box_reader.h"
#include "platform/box_store/box_writer.h"

namespace app {

using ordelle::DeviceState;
namespace {

using box_store::AdapterRegistry;
using box_store::BoxReader;
using box_store::BoxValue;
using box_store::BoxWriter;

class DeviceStateAdapterTest : public ::testing::Test {
protected:
    DeviceStateAdapterTest() { adapters.registerAdapter(std::make_unique<DeviceStateAdapter>()); }

    AdapterRegistry adapters;
};

TEST_F(DeviceStateAdapterTest, StoresEachStateAsItsPositionPlusOne) {
    const struct {
        DeviceState state;
        const char* hex;
    } cases[] = {
        {DeviceState::init, "2101"},         {DeviceState::connecting, "2102"},
        {DeviceState::disconnected, "2103"}, {DeviceState::inactive, "2104"},
        {DeviceState::preview, "2105"},      {DeviceState::live, "2106"},
    };
    for (const auto& test : cases) {
        BoxWriter writer(adapters);
        writer.writeValue(BoxValue::record(test.state));
        EXPECT_EQ(writer.bytes().toHex(), test.hex) << toString(test.state);
    }
}

TEST_F(DeviceStateAdapterTest, ReadsBytesOutsideTwoToSixAsInit) {
    const struct {
        std::uint8_t stored;
        DeviceState state;
    } cases[] = {
        {0, DeviceState::init},         {1, DeviceState::init},     {2, DeviceState::connecting},
        {3, DeviceState::disconnected}, {4, DeviceState::inactive}, {5, DeviceState::preview},
        {6, DeviceState::live},         {7, DeviceState::init},     {255, DeviceState::init},
    };
    for (const auto& test : cases) {
        const char bytes[] = {0x21, static_cast<char>(test.stored)};
        BoxReader reader(QByteArrayView(bytes, 2), adapters);
        EXPECT_EQ(reader.readValue().asRecord<DeviceState>(), test.state) << int{test.stored};
    }
}

}  // namespace
}  // namespace app
