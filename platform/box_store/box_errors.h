#pragma once

#include <stdexcept>
#include <string>

namespace box_store {

// Every read that runs past the bytes it was given fails with std::out_of_range
// and this text, wherever in a frame it happens.
inline constexpr const char* notEnoughBytesText = "Not enough bytes available.";

// The bytes of a frame whose checksum matched cannot be understood: a key or
// value type that nobody knows, or a value nested beyond reason. Such a frame
// was written on purpose by someone, so it is not cut off as damage.
class BoxFormatError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stored value is not of the kind that its reader expects.
class BoxTypeError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A box could not be opened; the text names the box, its directory and why.
class BoxOpenError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A write did not reach the file; the box kept the key's previous value.
class BoxWriteError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace box_store
