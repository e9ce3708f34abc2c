#!/usr/bin/env python3
"""Writes cell_ihc_16bit.tif, a 16-bit grey picture made of two real micrographs.

Run from anywhere: python3 tests/data/real/make_sixteen_bit.py
Each sample is the cell's grey value times 200 plus the stained tissue's green
value (cell.png from x 150, y 200 and ihc.png from x 100, y 150, 200 x 180
pixels each), so that the picture has structure in its high and its low part.
The standard library alone reads the PNG files and writes the TIFF file.
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 200, 180


def read_png(path):
    """Rows of samples of a non-interlaced 8-bit grey or RGB PNG file."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and interlace == 0 and colour in (0, 2)
            channels = 1 if colour == 0 else 3
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row))
        previous = row
    return rows, channels


def main():
    cell, _ = read_png(os.path.join(HERE, "cell.png"))
    ihc, channels = read_png(os.path.join(HERE, "ihc.png"))
    samples = bytearray()
    for y in range(HEIGHT):
        for x in range(WIDTH):
            grey = cell[200 + y][150 + x]
            green = ihc[150 + y][(100 + x) * channels + 1]
            samples += struct.pack("<H", grey * 200 + green)
    entries = [
        (256, 4, 1, struct.pack("<I", WIDTH)),
        (257, 4, 1, struct.pack("<I", HEIGHT)),
        (258, 3, 1, struct.pack("<HH", 16, 0)),
        (259, 3, 1, struct.pack("<HH", 1, 0)),
        (262, 3, 1, struct.pack("<HH", 1, 0)),
        (273, 4, 1, struct.pack("<I", 8)),
        (277, 3, 1, struct.pack("<HH", 1, 0)),
        (278, 4, 1, struct.pack("<I", HEIGHT)),
        (279, 4, 1, struct.pack("<I", len(samples))),
    ]
    directory = struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        directory += struct.pack("<HHI", tag, kind, count) + value
    directory += struct.pack("<I", 0)
    header = b"II" + struct.pack("<HI", 42, 8 + len(samples))
    with open(os.path.join(HERE, "cell_ihc_16bit.tif"), "wb") as out:
        out.write(header + samples + directory)


if __name__ == "__main__":
    main()
