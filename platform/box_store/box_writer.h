#pragma once

#include <cstdint>
#include <string_view>

#include <QByteArray>

#include "platform/box_store/adapter_registry.h"
#include "platform/box_store/box_value.h"

namespace box_store {

// Writes stored values, little-endian, at the end of a byte buffer.
class BoxWriter final {
public:
    explicit BoxWriter(const AdapterRegistry& adapters) : m_adapters(adapters) {}

    void writeByte(std::uint8_t value);
    void writeUint32(std::uint32_t value);
    void writeDouble(double value);
    // Every integer is stored as a double.
    void writeInteger(std::int64_t value);
    void writeBytes(std::string_view bytes);
    // A 4-byte byte count, then the bytes.
    void writeText(std::string_view text);
    // The value's type byte, then its body. A record needs a registered adapter.
    void writeValue(const BoxValue& value);

    const QByteArray& bytes() const noexcept { return m_bytes; }

private:
    void writeCount(std::size_t count);
    void writeRecord(const std::any& record);

    const AdapterRegistry& m_adapters;
    QByteArray m_bytes;
};

}  // namespace box_store
