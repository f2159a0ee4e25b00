#pragma once

#include <cstdint>
#include <string>

#include <QByteArray>
#include <QByteArrayView>

#include "platform/box_store/adapter_registry.h"
#include "platform/box_store/box_value.h"

namespace box_store {

// Reads stored values from the bytes of one frame. Every read that needs more
// bytes than are left fails with std::out_of_range ("Not enough bytes available.").
class BoxReader final {
public:
    // Values inside values (maps, records) go no deeper than this, so that a
    // crafted file cannot exhaust the stack.
    static constexpr int maxNesting = 64;

    // The reader only views the bytes: they must outlive it.
    BoxReader(QByteArrayView bytes, const AdapterRegistry& adapters)
        : m_bytes(bytes), m_adapters(adapters) {}
    BoxReader(QByteArray&&, const AdapterRegistry&) = delete;

    std::uint8_t readByte();
    std::uint32_t readUint32();
    double readDouble();
    // An integer, stored as a double: the fraction is dropped.
    std::int64_t readInteger();
    std::string readBytes(qsizetype count);
    // A 4-byte byte count, then the UTF-8 bytes.
    std::string readText();
    // A type byte, then the body of a value of that type.
    BoxValue readValue();

    qsizetype remaining() const noexcept { return m_bytes.size() - m_position; }

private:
    QByteArrayView take(qsizetype count);
    BoxValue readBody(std::uint8_t typeByte);
    BoxValue::IntegerList readIntegerList();
    BoxValue::Map readMap();

    QByteArrayView m_bytes;
    const AdapterRegistry& m_adapters;
    qsizetype m_position = 0;
    int m_depth = 0;
};

}  // namespace box_store
