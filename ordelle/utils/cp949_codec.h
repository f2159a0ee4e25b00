#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// The Korean code page 949 that the tally lights speak, strictly: ASCII as single bytes, every
// other character as one two-byte code, and nothing the code page leaves undefined in either
// direction.
namespace ordelle::cp949 {

class Cp949Error final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// CP949 bytes -> UTF-8 text. Throws Cp949Error naming the offset of the first undefined or cut
// sequence ("invalid CP949 byte sequence at offset 3").
std::string decode(std::string_view bytes);

// UTF-8 text -> CP949 bytes. Throws Cp949Error naming the character that the code page lacks
// ("U+1F600 cannot be encoded in CP949") or the offset of malformed UTF-8.
std::string encode(std::string_view text);

}  // namespace ordelle::cp949
