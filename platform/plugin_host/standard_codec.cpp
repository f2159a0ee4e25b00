#include "platform/plugin_host/standard_codec.h"

#include <cstring>
#include <limits>
#include <type_traits>

namespace plugin_host {
namespace {

// The type byte before each value.
enum class Type : std::uint8_t {
    null = 0,
    trueValue = 1,
    falseValue = 2,
    int32 = 3,
    int64 = 4,
    float64 = 6,
    string = 7,
    uint8List = 8,
    list = 12,
    map = 13,
};

// Sizes below this take one byte; 254 and 255 announce a 16- and a 32-bit size.
constexpr std::uint8_t firstSizeMark = 254;
// Deeper values are refused rather than read by ever deeper recursion.
constexpr int maximumDepth = 64;

template <typename Number>
void writeNumber(EncodableBytes& bytes, Number number) {
    // Little-endian, as every system the plug-ins run on.
    std::uint8_t raw[sizeof(Number)];
    std::memcpy(raw, &number, sizeof(Number));
    bytes.insert(bytes.end(), raw, raw + sizeof(Number));
}

void writeType(EncodableBytes& bytes, Type type) {
    bytes.push_back(static_cast<std::uint8_t>(type));
}

void writeSize(EncodableBytes& bytes, std::size_t size) {
    if (size < firstSizeMark) {
        bytes.push_back(static_cast<std::uint8_t>(size));
    } else if (size <= std::numeric_limits<std::uint16_t>::max()) {
        bytes.push_back(firstSizeMark);
        writeNumber(bytes, static_cast<std::uint16_t>(size));
    } else {
        bytes.push_back(firstSizeMark + 1);
        writeNumber(bytes, static_cast<std::uint32_t>(size));
    }
}

template <typename Byte>
void writeSized(EncodableBytes& bytes, Type type, const Byte* data, std::size_t size) {
    writeType(bytes, type);
    writeSize(bytes, size);
    const auto* const raw = reinterpret_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), raw, raw + size);
}

}  // namespace

void writeValue(EncodableBytes& bytes, const EncodableValue& value) {
    std::visit(
        [&bytes](const auto& content) {
            using Content = std::decay_t<decltype(content)>;
            if constexpr (std::is_same_v<Content, std::monostate>) {
                writeType(bytes, Type::null);
            } else if constexpr (std::is_same_v<Content, bool>) {
                writeType(bytes, content ? Type::trueValue : Type::falseValue);
            } else if constexpr (std::is_same_v<Content, std::int32_t>) {
                writeType(bytes, Type::int32);
                writeNumber(bytes, content);
            } else if constexpr (std::is_same_v<Content, std::int64_t>) {
                writeType(bytes, Type::int64);
                writeNumber(bytes, content);
            } else if constexpr (std::is_same_v<Content, double>) {
                writeType(bytes, Type::float64);
                // A double starts on a multiple of 8 from the start of the buffer.
                bytes.resize((bytes.size() + 7) / 8 * 8, 0);
                writeNumber(bytes, content);
            } else if constexpr (std::is_same_v<Content, std::string>) {
                writeSized(bytes, Type::string, content.data(), content.size());
            } else if constexpr (std::is_same_v<Content, EncodableBytes>) {
                writeSized(bytes, Type::uint8List, content.data(), content.size());
            } else if constexpr (std::is_same_v<Content, EncodableList>) {
                writeType(bytes, Type::list);
                writeSize(bytes, content.size());
                for (const EncodableValue& element : content) {
                    writeValue(bytes, element);
                }
            } else {
                static_assert(std::is_same_v<Content, EncodableMap>);
                writeType(bytes, Type::map);
                writeSize(bytes, content.size());
                for (const auto& [key, element] : content) {
                    writeValue(bytes, key);
                    writeValue(bytes, element);
                }
            }
        },
        static_cast<const EncodableVariant&>(value));
}

template <typename Number>
Number ValueReader::readNumber() {
    Number number{};
    readInto(&number, sizeof(Number));
    return number;
}

EncodableValue ValueReader::read() {
    return readAtDepth(0);
}

EncodableValue ValueReader::readAtDepth(int depth) {
    if (depth > maximumDepth) {
        throw CodecError("values nested too deep");
    }
    switch (static_cast<Type>(readByte())) {
        case Type::null:
            return EncodableValue();
        case Type::trueValue:
            return EncodableValue(true);
        case Type::falseValue:
            return EncodableValue(false);
        case Type::int32:
            return EncodableValue(readNumber<std::int32_t>());
        case Type::int64:
            return EncodableValue(readNumber<std::int64_t>());
        case Type::float64:
            alignTo(8);
            return EncodableValue(readNumber<double>());
        case Type::string: {
            std::string text(checkedCount(readSize(), 1), '\0');
            readInto(text.data(), text.size());
            return EncodableValue(std::move(text));
        }
        case Type::uint8List: {
            EncodableBytes content(checkedCount(readSize(), 1));
            readInto(content.data(), content.size());
            return EncodableValue(std::move(content));
        }
        case Type::list: {
            EncodableList list(checkedCount(readSize(), 1));
            for (EncodableValue& element : list) {
                element = readAtDepth(depth + 1);
            }
            return EncodableValue(std::move(list));
        }
        case Type::map: {
            EncodableMap map(checkedCount(readSize(), 2));
            for (auto& [key, element] : map) {
                key = readAtDepth(depth + 1);
                element = readAtDepth(depth + 1);
            }
            return EncodableValue(std::move(map));
        }
    }
    throw CodecError("unknown value type");
}

std::uint8_t ValueReader::readByte() {
    std::uint8_t byte = 0;
    readInto(&byte, 1);
    return byte;
}

std::size_t ValueReader::readSize() {
    const std::uint8_t first = readByte();
    if (first < firstSizeMark) {
        return first;
    }
    if (first == firstSizeMark) {
        return readNumber<std::uint16_t>();
    }
    return readNumber<std::uint32_t>();
}

// A count is believed only as far as the bytes left could hold it, so that a
// forged size cannot make the reader reserve more memory than it was given.
std::size_t ValueReader::checkedCount(std::size_t count, std::size_t minimumBytesEach) {
    if (count > (m_size - m_position) / minimumBytesEach) {
        throw CodecError("a size reaches past the end");
    }
    return count;
}

void ValueReader::readInto(void* target, std::size_t size) {
    if (size > m_size - m_position) {
        throw CodecError("the value is cut short");
    }
    if (size > 0) {
        std::memcpy(target, m_bytes + m_position, size);
    }
    m_position += size;
}

void ValueReader::alignTo(std::size_t alignment) {
    const std::size_t padding = (alignment - m_position % alignment) % alignment;
    if (padding > m_size - m_position) {
        throw CodecError("the value is cut short");
    }
    m_position += padding;
}

}  // namespace plugin_host
