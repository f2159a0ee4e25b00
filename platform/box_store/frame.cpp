#include "platform/box_store/frame.h"

#include <limits>
#include <stdexcept>

#include <QtEndian>
#include <zlib.h>

#include "platform/box_store/box_errors.h"
#include "platform/box_store/box_reader.h"
#include "platform/box_store/box_writer.h"
#include "platform/box_store/type_bytes.h"

namespace box_store {
namespace {

constexpr qsizetype lengthSize = 4;
constexpr qsizetype checksumSize = 4;
constexpr qsizetype minFrameLength = lengthSize + checksumSize;
constexpr std::size_t maxKeyLength = 255;

std::uint32_t checksumOf(QByteArrayView bytes) {
    // zlib's CRC-32 takes an unsigned length; a frame is below 4 GiB.
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

BoxKey readKey(BoxReader& reader) {
    const std::uint8_t typeByte = reader.readByte();
    if (typeByte == type_bytes::integerKey) {
        return reader.readUint32();
    }
    if (typeByte == type_bytes::textKey) {
        return reader.readBytes(reader.readByte());
    }
    throw BoxFormatError("Unknown key type byte " + std::to_string(typeByte) + ".");
}

// The frame at the offset when it is whole and its checksum matches.
std::optional<QByteArrayView> intactFrameAt(QByteArrayView bytes, qsizetype offset) {
    const qsizetype left = bytes.size() - offset;
    if (left < lengthSize) {
        return std::nullopt;
    }
    const auto length =
        static_cast<qsizetype>(qFromLittleEndian<std::uint32_t>(bytes.data() + offset));
    if (length < minFrameLength || length > left) {
        return std::nullopt;
    }
    const QByteArrayView frame = bytes.sliced(offset, length);
    const QByteArrayView covered = frame.first(length - checksumSize);
    const auto stored = qFromLittleEndian<std::uint32_t>(frame.data() + covered.size());
    if (checksumOf(covered) != stored) {
        return std::nullopt;
    }
    return frame;
}

}  // namespace

QByteArray encodeFrame(std::string_view key, const BoxValue& value,
                       const AdapterRegistry& adapters) {
    if (key.size() > maxKeyLength) {
        throw std::length_error("A box key is at most 255 bytes long.");
    }
    BoxWriter writer(adapters);
    writer.writeUint32(0);  // the length, known at the end
    writer.writeByte(type_bytes::textKey);
    writer.writeByte(static_cast<std::uint8_t>(key.size()));
    writer.writeBytes(key);
    writer.writeValue(value);

    QByteArray frame = writer.bytes();
    const qsizetype length = frame.size() + checksumSize;
    if (length > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("A box frame is limited to 4 GiB.");
    }
    qToLittleEndian(static_cast<std::uint32_t>(length), frame.data());
    char checksum[checksumSize];
    qToLittleEndian(checksumOf(frame), checksum);
    frame.append(checksum, checksumSize);
    return frame;
}

qsizetype readFrames(QByteArrayView bytes, const AdapterRegistry& adapters,
                     const std::function<void(Frame)>& onFrame) {
    qsizetype offset = 0;
    while (const std::optional<QByteArrayView> frame = intactFrameAt(bytes, offset)) {
        BoxReader reader(frame->sliced(lengthSize, frame->size() - minFrameLength), adapters);
        BoxKey key = readKey(reader);
        std::optional<BoxValue> value;
        if (reader.remaining() > 0) {
            value = reader.readValue();
        }
        onFrame(Frame{std::move(key), std::move(value), offset, *frame});
        offset += frame->size();
    }
    return offset;
}

}  // namespace box_store
