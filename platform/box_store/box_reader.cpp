#include "platform/box_store/box_reader.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include <QtEndian>

#include "platform/box_store/box_errors.h"
#include "platform/box_store/type_bytes.h"

namespace box_store {
namespace {

// The doubles that truncate to a 64-bit integer: from -2^63 up to, not
// including, 2^63. NaN is outside as well.
bool fitsInteger(double value) {
    return value >= -9223372036854775808.0 && value < 9223372036854775808.0;
}

}  // namespace

QByteArrayView BoxReader::take(qsizetype count) {
    if (count < 0 || count > remaining()) {
        throw std::out_of_range(notEnoughBytesText);
    }
    const QByteArrayView bytes = m_bytes.sliced(m_position, count);
    m_position += count;
    return bytes;
}

std::uint8_t BoxReader::readByte() {
    return static_cast<std::uint8_t>(take(1).front());
}

std::uint32_t BoxReader::readUint32() {
    return qFromLittleEndian<std::uint32_t>(take(4).data());
}

double BoxReader::readDouble() {
    return std::bit_cast<double>(qFromLittleEndian<std::uint64_t>(take(8).data()));
}

std::int64_t BoxReader::readInteger() {
    const double value = readDouble();
    if (!fitsInteger(value)) {
        throw BoxFormatError("A stored integer is not a number in the 64-bit range.");
    }
    return static_cast<std::int64_t>(value);
}

std::string BoxReader::readBytes(qsizetype count) {
    const QByteArrayView bytes = take(count);
    return std::string(bytes.data(), static_cast<std::size_t>(bytes.size()));
}

std::string BoxReader::readText() {
    return readBytes(static_cast<qsizetype>(readUint32()));
}

BoxValue BoxReader::readValue() {
    if (m_depth >= maxNesting) {
        throw BoxFormatError("A stored value is nested more than " + std::to_string(maxNesting) +
                             " levels deep.");
    }
    ++m_depth;
    BoxValue value = readBody(readByte());
    --m_depth;
    return value;
}

BoxValue BoxReader::readBody(std::uint8_t typeByte) {
    switch (typeByte) {
        case type_bytes::integer:
            return BoxValue::integer(readInteger());
        case type_bytes::text:
            return BoxValue::text(readText());
        case type_bytes::integerList:
            return BoxValue::integerList(readIntegerList());
        case type_bytes::map:
            return BoxValue::map(readMap());
        default:
            break;
    }
    if (typeByte < type_bytes::firstRecord) {
        throw BoxFormatError("Unknown value type byte " + std::to_string(typeByte) + ".");
    }
    const int typeId = typeByte - type_bytes::firstRecord;
    const TypeAdapter* adapter = m_adapters.byTypeId(typeId);
    if (adapter == nullptr) {
        throw BoxFormatError("Unknown value type byte " + std::to_string(typeByte) +
                             ": no adapter is registered for type id " + std::to_string(typeId) +
                             ".");
    }
    return BoxValue::recordOf(adapter->readAny(*this));
}

BoxValue::IntegerList BoxReader::readIntegerList() {
    const std::uint32_t count = readUint32();
    // Checked before anything is reserved: the count is whatever the file says.
    if (count > remaining() / 8) {
        throw std::out_of_range(notEnoughBytesText);
    }
    BoxValue::IntegerList values;
    values.reserve(count);
    for (std::uint32_t index = 0; index < count; ++index) {
        values.push_back(readInteger());
    }
    return values;
}

BoxValue::Map BoxReader::readMap() {
    const std::uint32_t count = readUint32();
    BoxValue::Map entries;
    // Each entry takes at least two bytes (two type bytes), which bounds what
    // a false count can make us reserve.
    entries.reserve(std::min<std::size_t>(count, static_cast<std::size_t>(remaining() / 2)));
    for (std::uint32_t index = 0; index < count; ++index) {
        BoxValue key = readValue();
        BoxValue value = readValue();
        entries.push_back({std::move(key), std::move(value)});
    }
    return entries;
}

}  // namespace box_store
