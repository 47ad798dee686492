#!/usr/bin/env python3
"""Makes the filter scene's gradient (committed beside the description): black to white, left to right.

Run from anywhere: python3 Tests/PlayerScreenFilters/make-filter-scene.py
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    width, height = 64, 4
    rows = b"".join(b"\x00" + bytes(c for x in range(width) for c in (x * 255 // (width - 1),) * 3) for _ in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(os.path.join(HERE, "Textures", "gradient.png"), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    main()
