#!/usr/bin/env python3
"""Generates ordelle/utils/cp949_table.cpp, the lookup tables of the CP949 codec.

What it reads: the system's own CP949 converter, glibc's iconv ("CP949"), driven
through ctypes. Every two-byte code with a lead byte in 0x81..0xFD and a trail
byte in 0x41..0xFE is decoded one at a time; the codes that glibc maps to a
character make the decoding table, and their inverse makes the encoding table.
Nothing outside that range enters the tables, so the codec stays strict even
where a converter is looser. Before writing, the script checks that glibc's
encoder maps every BMP character exactly as the inverse does and that Python's
own cp949 codec, an independent implementation, agrees code for code; any
disagreement stops it without writing.

How to run it, from anywhere, on a machine with glibc (Debian's libc6 carries
the converter in gconv/UHC.so):

    python3 tools/cp949/generate_cp949_table.py

It rewrites ordelle/utils/cp949_table.cpp and prints the number of mapped
characters. Commit the result; the program needs neither glibc's converter nor
this script at run time.
"""

import ctypes
import ctypes.util
import pathlib
import sys

FIRST_LEAD, LAST_LEAD = 0x81, 0xFD
FIRST_TRAIL, LAST_TRAIL = 0x41, 0xFE

REPO_ROOT = pathlib.Path(__file__).resolve().parents[2]
OUTPUT = REPO_ROOT / "ordelle" / "utils" / "cp949_table.cpp"


class Iconv:
    """One glibc iconv conversion descriptor, converting whole short inputs."""

    def __init__(self, to_code, from_code):
        self._libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
        self._libc.iconv_open.restype = ctypes.c_void_p
        self._libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        char_pp = ctypes.POINTER(ctypes.c_char_p)
        size_p = ctypes.POINTER(ctypes.c_size_t)
        self._libc.iconv.restype = ctypes.c_size_t
        self._libc.iconv.argtypes = [ctypes.c_void_p, char_pp, size_p, char_pp, size_p]
        self._cd = self._libc.iconv_open(to_code.encode(), from_code.encode())
        if self._cd in (None, ctypes.c_void_p(-1).value):
            sys.exit(f"glibc's iconv cannot convert {from_code} to {to_code}")

    def convert(self, data):
        """The converted bytes, or None when the converter rejects any part of data."""
        failed = ctypes.c_size_t(-1).value
        self._libc.iconv(self._cd, None, None, None, None)
        in_buffer = ctypes.create_string_buffer(data, len(data))
        out_buffer = ctypes.create_string_buffer(16)
        in_ptr = ctypes.c_char_p(ctypes.addressof(in_buffer))
        out_ptr = ctypes.c_char_p(ctypes.addressof(out_buffer))
        in_left = ctypes.c_size_t(len(data))
        out_left = ctypes.c_size_t(len(out_buffer))
        args = (ctypes.byref(in_ptr), ctypes.byref(in_left), ctypes.byref(out_ptr),
                ctypes.byref(out_left))
        if self._libc.iconv(self._cd, *args) == failed or in_left.value != 0:
            return None
        if self._libc.iconv(self._cd, None, None, args[2], args[3]) == failed:
            return None
        return out_buffer.raw[:len(out_buffer) - out_left.value]


def two_byte_codes():
    for lead in range(FIRST_LEAD, LAST_LEAD + 1):
        for trail in range(FIRST_TRAIL, LAST_TRAIL + 1):
            yield lead << 8 | trail


def read_decoding(decoder):
    """{code: BMP code point} for every code that glibc decodes to one character."""
    decoding = {}
    for code in two_byte_codes():
        utf8 = decoder.convert(code.to_bytes(2, "big"))
        if utf8 is None:
            continue
        text = utf8.decode("utf-8")
        if len(text) != 1 or not 0x80 <= ord(text) <= 0xFFFF:
            sys.exit(f"0x{code:04X} decodes to {text!r}, not one non-ASCII BMP character")
        decoding[code] = ord(text)
    return decoding


def invert(decoding):
    encoding = {}
    for code, char in decoding.items():
        if char in encoding:
            sys.exit(f"U+{char:04X} has two codes, 0x{encoding[char]:04X} and 0x{code:04X}")
        encoding[char] = code
    return encoding


def check_against_glibc_encoder(encoder, encoding):
    for char in range(0x80, 0x10000):
        if 0xD800 <= char <= 0xDFFF:
            continue
        glibc = encoder.convert(chr(char).encode("utf-8"))
        ours = encoding.get(char)
        expected = None if ours is None else ours.to_bytes(2, "big")
        if glibc != expected:
            sys.exit(f"U+{char:04X}: glibc encodes {glibc!r}, the inverse table {expected!r}")


def check_against_python_codec(decoding):
    for code in two_byte_codes():
        try:
            text = code.to_bytes(2, "big").decode("cp949")
        except UnicodeDecodeError:
            text = None
        ours = decoding.get(code)
        if text != (None if ours is None else chr(ours)):
            sys.exit(f"0x{code:04X}: Python's cp949 gives {text!r}, glibc {ours!r}")


def hex_lines(values, indent):
    per_line = 10
    values = [f"0x{value:04X}" for value in values]
    return [indent + ", ".join(values[i:i + per_line]) + ","
            for i in range(0, len(values), per_line)]


def render(decoding, encoding):
    lines = [
        "// Generated by tools/cp949/generate_cp949_table.py from glibc's iconv \"CP949\"",
        "// converter; do not edit by hand, run the script again instead.",
        f"// {len(decoding)} two-byte codes are mapped.",
        "",
        '#include "ordelle/utils/cp949_table.h"',
        "",
        "namespace ordelle::cp949::table {",
        "",
        "// clang-format off",
        "const std::uint16_t toUnicode[leadCount][trailCount] = {",
    ]
    for lead in range(FIRST_LEAD, LAST_LEAD + 1):
        row = [decoding.get(lead << 8 | trail, 0)
               for trail in range(FIRST_TRAIL, LAST_TRAIL + 1)]
        lines += [f"    {{  // 0x{lead:02X}xx"] + hex_lines(row, " " * 8) + ["    },"]
    lines.append("};")

    used_pages = sorted({char >> 8 for char in encoding})
    if len(used_pages) >= 256:
        sys.exit("too many encoding pages for a one-byte page index")
    page_numbers = {page: number for number, page in enumerate(used_pages, start=1)}
    index = [page_numbers.get(page, 0) for page in range(256)]
    lines += ["", "const std::uint8_t fromUnicodePageIndex[256] = {"]
    lines += [" " * 4 + ", ".join(f"{n:3}" for n in index[i:i + 16]) + ","
              for i in range(0, 256, 16)]
    lines += ["};", "", "const std::uint16_t fromUnicodePages[][256] = {"]
    lines.append("    {},  // no character of these pages is mapped")
    for page in used_pages:
        row = [encoding.get(page << 8 | low, 0) for low in range(256)]
        lines += [f"    {{  // U+{page:02X}00..U+{page:02X}FF"] + hex_lines(row, " " * 8)
        lines.append("    },")
    lines += ["};", "// clang-format on", "", "}  // namespace ordelle::cp949::table", ""]
    return "\n".join(lines)


def main():
    decoding = read_decoding(Iconv("UTF-8", "CP949"))
    encoding = invert(decoding)
    check_against_glibc_encoder(Iconv("CP949", "UTF-8"), encoding)
    check_against_python_codec(decoding)
    OUTPUT.write_text(render(decoding, encoding), encoding="ascii")
    print(f"{OUTPUT.relative_to(REPO_ROOT)}: {len(decoding)} characters mapped")


if __name__ == "__main__":
    main()
