#include "platform/box_store/box_writer.h"

#include <bit>
#include <limits>
#include <stdexcept>

#include <QtEndian>

#include "platform/box_store/type_bytes.h"

namespace box_store {

void BoxWriter::writeByte(std::uint8_t value) {
    m_bytes.append(static_cast<char>(value));
}

void BoxWriter::writeUint32(std::uint32_t value) {
    char bytes[sizeof value];
    qToLittleEndian(value, bytes);
    m_bytes.append(bytes, sizeof bytes);
}

void BoxWriter::writeDouble(double value) {
    char bytes[sizeof value];
    qToLittleEndian(std::bit_cast<std::uint64_t>(value), bytes);
    m_bytes.append(bytes, sizeof bytes);
}

void BoxWriter::writeInteger(std::int64_t value) {
    writeDouble(static_cast<double>(value));
}

void BoxWriter::writeCount(std::size_t count) {
    if (count > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("A stored text or list is longer than a 4-byte count allows.");
    }
    writeUint32(static_cast<std::uint32_t>(count));
}

void BoxWriter::writeBytes(std::string_view bytes) {
    m_bytes.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void BoxWriter::writeText(std::string_view text) {
    writeCount(text.size());
    writeBytes(text);
}

void BoxWriter::writeValue(const BoxValue& value) {
    switch (value.kind()) {
        case BoxValue::Kind::integer:
            writeByte(type_bytes::integer);
            writeInteger(value.asInteger());
            return;
        case BoxValue::Kind::text:
            writeByte(type_bytes::text);
            writeText(value.asText());
            return;
        case BoxValue::Kind::integerList:
            writeByte(type_bytes::integerList);
            writeCount(value.asIntegerList().size());
            for (const std::int64_t item : value.asIntegerList()) {
                writeInteger(item);
            }
            return;
        case BoxValue::Kind::map:
            writeByte(type_bytes::map);
            writeCount(value.asMap().size());
            for (const BoxMapEntry& entry : value.asMap()) {
                writeValue(entry.key);
                writeValue(entry.value);
            }
            return;
        case BoxValue::Kind::record:
            writeRecord(value.recordObject());
            return;
    }
}

void BoxWriter::writeRecord(const std::any& record) {
    const TypeAdapter* adapter = m_adapters.byRecordType(record.type());
    if (adapter == nullptr) {
        throw std::logic_error("No adapter is registered for this kind of record.");
    }
    writeByte(static_cast<std::uint8_t>(type_bytes::firstRecord + adapter->typeId()));
    adapter->writeAny(*this, record);
}

}  // namespace box_store
