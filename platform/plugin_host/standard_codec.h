#pragma once

#include <cstddef>
#include <stdexcept>

#include "platform/plugin_host/encodable_value.h"

namespace plugin_host {

// The bytes are not a value of the standard codec: cut short, an unknown
// type, a size past the end, or nested too deep.
class CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads values one after another from a byte buffer, never past its end.
class ValueReader final {
public:
    ValueReader(const std::uint8_t* bytes, std::size_t size) : m_bytes(bytes), m_size(size) {}

    // Throws CodecError.
    EncodableValue read();
    std::uint8_t readByte();
    bool atEnd() const { return m_position == m_size; }

private:
    EncodableValue readAtDepth(int depth);
    std::size_t readSize();
    std::size_t checkedCount(std::size_t count, std::size_t minimumBytesEach);
    void readInto(void* target, std::size_t size);
    void alignTo(std::size_t alignment);
    template <typename Number>
    Number readNumber();

    const std::uint8_t* m_bytes;
    std::size_t m_size;
    std::size_t m_position = 0;
};

// Appends the value's encoding to the bytes.
void writeValue(EncodableBytes& bytes, const EncodableValue& value);

}  // namespace plugin_host
