#!/usr/bin/env python3
"""Reads the screen of an Xvfb started with -fbdir (an XWD file) for the window's end-to-end test.

  screen.py png SCREEN OUT.png    writes the screen as a PNG
  screen.py cards SCREEN [RRGGBB] prints "x y" of the centre of every card whose nickname area
                                  has that colour (black unless given), top to bottom, left to
                                  right: a light's card is black while the light is neither on
                                  preview nor live, in its preview or live colour otherwise
"""
import re
import struct
import sys
import zlib


def read_xwd(path):
    with open(path, "rb") as file:
        data = file.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = (fields[7], fields[11], fields[12],
                                                           fields[19])
    if bits_per_pixel != 32:
        sys.exit(f"expected 32 bits per pixel, got {bits_per_pixel}")
    offset = header_size + 12 * ncolors
    pixels = data[offset:offset + bytes_per_line * height]
    little = byte_order == 0
    return width, height, bytes_per_line, pixels, little


def rgb_rows(screen):
    width, height, stride, pixels, little = screen
    for y in range(height):
        row = pixels[y * stride:y * stride + width * 4]
        rgb = bytearray(width * 3)
        if little:  # B G R X
            rgb[0::3], rgb[1::3], rgb[2::3] = row[2::4], row[1::4], row[0::4]
        else:  # X R G B
            rgb[0::3], rgb[1::3], rgb[2::3] = row[1::4], row[2::4], row[3::4]
        yield bytes(rgb)


def write_png(screen, out):
    width, height = screen[0], screen[1]
    raw = b"".join(b"\x00" + row for row in rgb_rows(screen))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(out, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n")
        file.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        file.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        file.write(chunk(b"IEND", b""))


# The least a card's nickname area measures, in its compact size: wider and taller than any
# other patch of a light's colour (the on-air strip is a line high).
CARD_WIDTH = 100
CARD_HEIGHT = 80


def cards_of_colour(screen, colour):
    """Runs of at least CARD_WIDTH pixels of the colour, grouped into boxes by their centre."""
    runs = re.compile(b"(?:" + re.escape(colour) + b"){%d,}" % CARD_WIDTH)
    boxes = []  # [centre_x, first_y, last_y]
    for y, row in enumerate(rgb_rows(screen)):
        for run in runs.finditer(row):
            start, end = run.start(), run.end()
            # A run must start on a pixel: shift it to the next pixel boundary.
            start = (start + 2) // 3
            end = end // 3
            if end - start < CARD_WIDTH:
                continue
            centre = (start + end - 1) // 2
            for box in boxes:
                if abs(box[0] - centre) <= 3 and y - box[2] <= 60:
                    box[2] = y
                    break
            else:
                boxes.append([centre, y, y])
    cards = [(box[0], (box[1] + box[2]) // 2) for box in boxes if box[2] - box[1] >= CARD_HEIGHT]
    return sorted(cards, key=lambda card: (card[1] // 50, card[0]))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    screen = read_xwd(sys.argv[2])
    if sys.argv[1] == "png":
        write_png(screen, sys.argv[3])
    elif sys.argv[1] == "cards":
        colour = bytes.fromhex(sys.argv[3] if len(sys.argv) > 3 else "000000")
        for x, y in cards_of_colour(screen, colour):
            print(x, y)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
