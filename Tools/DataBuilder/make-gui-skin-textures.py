#!/usr/bin/env python3
"""Writes the backgrounds of the built-in GUI skin into SampleData/DefaultResources/GameSkin/: 16 x 16
frames with a 4-texel border (drawn nine-sliced by the skin's styles) for the box, the button in its
idle, hover and pressed looks, the text field, and the toggle off and on. Run it from the project
folder; the PNGs are committed, so the build does not need it."""
import struct
import zlib

SIZE = 16


def write_png(path, pixels):
    rows = b"".join(b"\x00" + bytes(pixels[y * SIZE * 4:(y + 1) * SIZE * 4]) for y in range(SIZE))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                  chunk(b"IEND", b""))


def frame(edge, fill, alpha=255, mark=None):
    """A frame with cut corners: a 1-texel edge, a fill shaded a little from top to bottom, and an
    optional centred square mark (the toggle's tick)."""
    pixels = []
    for y in range(SIZE):
        for x in range(SIZE):
            corner = (x in (0, SIZE - 1)) and (y in (0, SIZE - 1))
            border = x in (0, SIZE - 1) or y in (0, SIZE - 1)
            if corner:
                pixels += [0, 0, 0, 0]
            elif border:
                pixels += list(edge) + [255]
            elif mark and 5 <= x <= 10 and 5 <= y <= 10:
                pixels += list(mark) + [255]
            else:
                shade = 1.08 - 0.16 * y / (SIZE - 1)
                pixels += [min(255, int(c * shade)) for c in fill] + [alpha]
    return pixels


def main():
    folder = "SampleData/DefaultResources/GameSkin/"
    write_png(folder + "box.png", frame((40, 44, 52), (58, 64, 76), 200))
    write_png(folder + "button.png", frame((30, 34, 42), (84, 96, 120)))
    write_png(folder + "button-hover.png", frame((30, 34, 42), (104, 120, 150)))
    write_png(folder + "button-pressed.png", frame((20, 22, 28), (56, 64, 84)))
    write_png(folder + "textfield.png", frame((30, 34, 42), (22, 24, 30)))
    write_png(folder + "toggle.png", frame((30, 34, 42), (84, 96, 120)))
    write_png(folder + "toggle-on.png", frame((30, 34, 42), (84, 96, 120), 255, (230, 236, 244)))


if __name__ == "__main__":
    main()
