#pragma once

#include <cstddef>
#include <cstdint>

// The code page as lookup tables. The definitions in cp949_table.cpp are generated from the
// system's converter by tools/cp949/generate_cp949_table.py and committed, so the program needs
// no converter at run time.
namespace ordelle::cp949::table {

// Every two-byte code has its lead byte in 0x81..0xFD and its trail byte in 0x41..0xFE; every
// other byte from 0x80 up begins no character.
inline constexpr unsigned firstLead = 0x81;
inline constexpr unsigned lastLead = 0xFD;
inline constexpr unsigned firstTrail = 0x41;
inline constexpr unsigned lastTrail = 0xFE;
inline constexpr std::size_t leadCount = lastLead - firstLead + 1;
inline constexpr std::size_t trailCount = lastTrail - firstTrail + 1;

// The character (always in the Basic Multilingual Plane) of the code with the given lead and
// trail offsets; 0 where the code page defines none.
extern const std::uint16_t toUnicode[leadCount][trailCount];

// The two-byte code of each Basic Multilingual Plane character, in pages of 256 characters:
// character c has the code fromUnicodePages[fromUnicodePageIndex[c >> 8]][c & 0xFF], 0 where the
// code page has none. Page 0 is all zeros and stands for every page without a mapped character.
extern const std::uint8_t fromUnicodePageIndex[256];
extern const std::uint16_t fromUnicodePages[][256];

}  // namespace ordelle::cp949::table
