#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <QByteArray>
#include <QByteArrayView>

#include "platform/box_store/adapter_registry.h"
#include "platform/box_store/box_value.h"

namespace box_store {

// A key of a box: a text, or an integer (which files may hold, though this
// program only writes texts).
using BoxKey = std::variant<std::uint32_t, std::string>;

// One frame of a box file: length, key, value (none: the key is deleted), and
// the CRC-32 of everything before it.
struct Frame {
    BoxKey key;
    std::optional<BoxValue> value;
    qsizetype offset;
    QByteArrayView bytes;
};

// The frame that sets the text key to the value.
QByteArray encodeFrame(std::string_view key, const BoxValue& value,
                       const AdapterRegistry& adapters);

// Hands the frames at the start of the bytes to onFrame, in order, and stops
// before the first damaged one: incomplete (fewer than 4 bytes left, a length
// below 8 or past the end) or with a checksum that does not match, the marks
// of a write that a crash cut short. Returns where the intact frames end.
// A frame with a good checksum that cannot be read was written that way on
// purpose: it fails (BoxFormatError, BoxTypeError, std::out_of_range).
qsizetype readFrames(QByteArrayView bytes, const AdapterRegistry& adapters,
                     const std::function<void(Frame)>& onFrame);

}  // namespace box_store
