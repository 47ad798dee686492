"""What the content generators of this folder share: references to the shared assets, vectors,
writing a description or a template as JSON, and writing PNG pictures. Each generator imports it
(its own folder is on the module path when it runs) and keeps only its own content."""
import json
import struct
import zlib

SHARED = "sharedassets0.assets"


def shared(identifier):
    """A reference to an object of the shared assets (a script, a material, a template)."""
    return {"file": SHARED, "id": identifier}


def vec2(x, y):
    return {"x": x, "y": y}


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def write_json(path, value):
    """A description or a template, one space an indent level, ending on a new line."""
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def write_png(path, width, height, pixel, channels=3):
    """An 8-bit RGB (or, with channels=4, RGBA) PNG; pixel(x, y) gives (r, g, b[, a]) with y = 0
    the top row."""
    rows = b"".join(b"\x00" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2 if channels == 3 else 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
