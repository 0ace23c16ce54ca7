"""Reads an X window dump (xwd) of a 24- or 32-bit TrueColor screen into RGB rows.

Only the standard library is used, so the end-to-end test needs nothing beyond the X tools.
"""
import struct
import zlib

_HEADER_FIELDS = (
    "header_size file_version pixmap_format pixmap_depth pixmap_width pixmap_height "
    "xoffset byte_order bitmap_unit bitmap_bit_order bitmap_pad bits_per_pixel "
    "bytes_per_line visual_class red_mask green_mask blue_mask bits_per_rgb "
    "colormap_entries ncolors window_width window_height window_x window_y "
    "window_bdrwidth"
).split()


class Image:
    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels  # list of rows, each a list of (r, g, b)

    def at(self, x, y):
        return self.pixels[y][x]

    def write_png(self, path):
        raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in self.pixels)
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
            f.write(chunk(b"IEND", b""))


def _shift(mask):
    shift = 0
    while mask and not mask & 1:
        mask >>= 1
        shift += 1
    return shift


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    header = dict(zip(_HEADER_FIELDS, struct.unpack(">25I", data[:100])))
    if header["file_version"] != 7 or header["pixmap_format"] != 2:
        raise ValueError("not a ZPixmap xwd file")
    bpp = header["bits_per_pixel"]
    if bpp not in (24, 32):
        raise ValueError("unsupported depth %d" % bpp)
    width, height = header["pixmap_width"], header["pixmap_height"]
    stride = header["bytes_per_line"]
    offset = header["header_size"] + header["ncolors"] * 12
    little = header["byte_order"] == 0
    masks = [header["red_mask"], header["green_mask"], header["blue_mask"]]
    shifts = [_shift(m) for m in masks]
    step = bpp // 8
    rows = []
    # Whole-byte channels (the usual 0xFF0000, 0xFF00, 0xFF): slice bytes instead of
    # decoding each pixel.
    if all(m in (0xFF, 0xFF00, 0xFF0000, 0xFF000000) and s % 8 == 0 for m, s in zip(masks, shifts)):
        index = [s // 8 if little else step - 1 - s // 8 for s in shifts]
        for y in range(height):
            line = data[offset + y * stride: offset + y * stride + width * step]
            rows.append(list(zip(line[index[0]::step], line[index[1]::step], line[index[2]::step])))
        return Image(width, height, rows)
    for y in range(height):
        line = data[offset + y * stride: offset + y * stride + width * step]
        row = []
        for x in range(width):
            raw = line[x * step:(x + 1) * step]
            value = int.from_bytes(raw, "little" if little else "big")
            row.append(tuple((value & m) >> s for m, s in zip(masks, shifts)))
        rows.append(row)
    return Image(width, height, rows)
