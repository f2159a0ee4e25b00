#include "app/utils/tally_light_adapter.h"

#include <array>
#include <optional>
#include <string>

#include "platform/box_store/box_reader.h"
#include "platform/box_store/box_writer.h"
#include "platform/box_store/color_adapter.h"

namespace app {

using ordelle::DeviceState;
using ordelle::TallyLight;
namespace {

using box_store::BoxValue;

enum FieldIndex : std::uint8_t {
    idField = 1,
    ipField,
    portField,
    nicknameField,
    deviceStateField,
    previewColorField,
    liveColorField,
};
constexpr std::uint8_t fieldCount = liveColorField;

// The stored fields by index; slot 0 stays empty.
class StoredFields {
public:
    void set(std::uint8_t index, BoxValue value) {
        if (index >= idField && index <= fieldCount) {
            m_values[index] = std::move(value);
        }
    }

    const BoxValue& at(std::uint8_t index) const {
        if (!m_values[index]) {
            throw box_store::BoxTypeError("The stored light has no field " + std::to_string(index) +
                                          ".");
        }
        return *m_values[index];
    }

private:
    std::array<std::optional<BoxValue>, fieldCount + 1> m_values;
};

void writeField(box_store::BoxWriter& writer, FieldIndex index, const BoxValue& value) {
    writer.writeByte(index);
    writer.writeValue(value);
}

}  // namespace

TallyLight TallyLightAdapter::read(box_store::BoxReader& reader) const {
    StoredFields fields;
    const std::uint8_t count = reader.readByte();
    for (std::uint8_t pair = 0; pair < count; ++pair) {
        const std::uint8_t index = reader.readByte();
        fields.set(index, reader.readValue());
    }
    return TallyLight({
        .id = fields.at(idField).asText(),
        .ip = fields.at(ipField).asText(),
        .port = fields.at(portField).asInteger(),
        .nickname = fields.at(nicknameField).asText(),
        .deviceState = fields.at(deviceStateField).asRecord<DeviceState>(),
        .previewColor = fields.at(previewColorField).asRecord<box_store::ArgbColor>(),
        .liveColor = fields.at(liveColorField).asRecord<box_store::ArgbColor>(),
    });
}

void TallyLightAdapter::write(box_store::BoxWriter& writer, const TallyLight& light) const {
    writer.writeByte(fieldCount);
    writeField(writer, idField, BoxValue::text(light.id()));
    writeField(writer, ipField, BoxValue::text(light.ip()));
    writeField(writer, portField, BoxValue::integer(light.port()));
    writeField(writer, nicknameField, BoxValue::text(light.nickname()));
    writeField(writer, deviceStateField, BoxValue::record(light.deviceState()));
    writeField(writer, previewColorField, BoxValue::record(light.previewColor()));
    writeField(writer, liveColorField, BoxValue::record(light.liveColor()));
}

}  // namespace app
