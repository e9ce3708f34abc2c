#!/usr/bin/env python3
"""Writes the pictures that carry (or seem to carry) a pixel size.

Run from anywhere: python3 tests/data/calibration/make_fixtures.py
The TIFF files are written byte by byte with the standard library alone; the
JPEG files are cjpeg's (libjpeg-turbo-progs) output with the JFIF density set.
Every picture is 120 x 40 pixels: a 100-pixel segment fits across it, and a
scale bar 30 pixels above the bottom edge within it.
"""

import os
import struct
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 120, 40

ASCII, SHORT, LONG, RATIONAL, SRATIONAL = 2, 3, 4, 5, 10
INCH, CENTIMETRE, NO_UNIT = 2, 3, 1


def pixels(bits):
    values = [(x * 2 + y * 3) % 256 for y in range(HEIGHT) for x in range(WIDTH)]
    if bits == 16:
        return b"".join(struct.pack("<H", v * 257) for v in values)
    return bytes(values)


def imagej(unit):
    return "ImageJ=1.53t\nunit=%s\n" % unit


def tiff(name, resolution=None, unit=None, description=None, extra=(), bits=8,
         y_resolution=None, resolution_type=RATIONAL):
    """resolution: (numerator, denominator) pixels per unit, for X and Y.
    extra: (tag, type, bytes) of further tags."""
    data = pixels(bits)
    entries = [
        (256, LONG, 1, struct.pack("<I", WIDTH)),
        (257, LONG, 1, struct.pack("<I", HEIGHT)),
        (258, SHORT, 1, struct.pack("<H", bits)),
        (259, SHORT, 1, struct.pack("<H", 1)),
        (262, SHORT, 1, struct.pack("<H", 1)),
        (273, LONG, 1, None),  # strip offset, below
        (277, SHORT, 1, struct.pack("<H", 1)),
        (278, LONG, 1, struct.pack("<I", HEIGHT)),
        (279, LONG, 1, struct.pack("<I", len(data))),
    ]
    if description is not None:
        text = description.encode("utf-8") + b"\0"
        entries.append((270, ASCII, len(text), text))
    if resolution is not None:
        form = "<ii" if resolution_type == SRATIONAL else "<II"
        entries.append((282, resolution_type, 1, struct.pack(form, *resolution)))
        entries.append((283, resolution_type, 1,
                        struct.pack(form, *(y_resolution or resolution))))
    if unit is not None:
        entries.append((296, SHORT, 1, struct.pack("<H", unit)))
    for tag, kind, value in extra:
        entries.append((tag, kind, len(value), value))
    entries.sort(key=lambda e: e[0])

    # Header, then the IFD, then values that do not fit into an entry, then pixels.
    ifd_at = 8
    values_at = ifd_at + 2 + 12 * len(entries) + 4
    blob = b""
    fields = []
    for tag, kind, count, value in entries:
        fields.append([tag, kind, count, value, None])
        if value is not None and len(value) > 4:
            fields[-1][4] = values_at + len(blob)
            blob += value + (b"\0" if len(value) % 2 else b"")
    data_at = values_at + len(blob)
    out = bytearray(b"II*\0" + struct.pack("<I", ifd_at))
    out += struct.pack("<H", len(entries))
    for tag, kind, count, value, offset in fields:
        if tag == 273:
            value = struct.pack("<I", data_at)
        out += struct.pack("<HHI", tag, kind, count)
        out += struct.pack("<I", offset) if offset is not None else value.ljust(4, b"\0")
    out += struct.pack("<I", 0) + blob + data
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(out)


def jpeg(name, dpi):
    with tempfile.TemporaryDirectory() as scratch:
        pgm = os.path.join(scratch, "in.pgm")
        with open(pgm, "wb") as f:
            f.write(b"P5 %d %d 255\n" % (WIDTH, HEIGHT) + pixels(8))
        encoded = bytearray(subprocess.run(["cjpeg", "-quality", "90", pgm],
                                           check=True, capture_output=True).stdout)
    assert encoded[6:11] == b"JFIF\0"
    encoded[13] = 1  # dots per inch
    encoded[14:18] = struct.pack(">HH", dpi, dpi)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(encoded)


OME = ('<?xml version="1.0" encoding="UTF-8"?>'
       '<OME xmlns="http://www.openmicroscopy.org/Schemas/OME/2016-06">'
       '<Image ID="Image:0" Name="probe"><Pixels ID="Pixels:0" DimensionOrder="XYZCT" '
       'Type="uint8" SizeX="120" SizeY="40" SizeZ="1" SizeC="1" SizeT="1" '
       'PhysicalSizeX="0.325" PhysicalSizeY="0.325">'
       '<Channel ID="Channel:0:0" SamplesPerPixel="1"/>'
       '<TiffData IFD="0" PlaneCount="1"/></Pixels></Image></OME>')

FEI = ("[User]\r\nDate=12/03/2019\r\nTime=10:41:22 AM\r\n[System]\r\nType=SEM\r\n"
       "[Scan]\r\nInternalScan=1\r\nDwelltime=3e-06\r\nPixelWidth=4.96094e-09\r\n"
       "PixelHeight=4.96094e-09\r\nHorFieldsize=5.95313e-07\r\n[Stage]\r\nStageX=0.0025\r\n")

ZEISS = "\r\nAP_IMAGE_PIXEL_SIZE = 2.5 nm\r\nAP_WD\r\nWD = 8.5 mm\r\n"


def text_tag(tag, text):
    return (tag, ASCII, text.encode("latin-1") + b"\0")


if __name__ == "__main__":
    tiff("A_cm.tif", (20000, 1), CENTIMETRE)
    tiff("B_cm_unit_um.tif", (20000, 1), CENTIMETRE, imagej("um"))
    tiff("C_none_unit_micron.tif", (2, 1), NO_UNIT, imagej("micron"))
    tiff("D_96dpi.tif", (96, 1), INCH)
    tiff("E_72dpi.tif", (72, 1), INCH)
    tiff("F_none_unit_nm.tif", (1, 5), NO_UNIT, imagej("nm"))
    tiff("G_cm_unit_nm.tif", (2000000, 1), CENTIMETRE, imagej("nm"))
    tiff("H_cm_unit_micron.tif", (20000, 1), CENTIMETRE, imagej("micron"))
    tiff("I_ome.tif", description=OME)
    tiff("J_sem_fei.tif", extra=[text_tag(34682, FEI)])
    tiff("K_sem_zeiss.tif", extra=[text_tag(34118, ZEISS)])
    tiff("L_25400dpi.tif", (25400, 1), INCH)
    jpeg("M_72dpi.jpg", 72)
    jpeg("N_96dpi.jpg", 96)
    jpeg("O_300dpi.jpg", 300)
    tiff("P_x05_y06.tif", (20000, 1), CENTIMETRE, y_resolution=(50000, 3))
    tiff("Q_16bit.tif", (20000, 1), CENTIMETRE, bits=16)
    # Metadata that cannot be trusted: each opens uncalibrated with a message.
    tiff("bad_ome_truncated.tif", description=OME[: OME.index("PhysicalSizeY") + 10])
    tiff("bad_zero_resolution.tif", (0, 1), CENTIMETRE)
    tiff("bad_negative_resolution.tif", (-20000, 1), CENTIMETRE, resolution_type=SRATIONAL)
    tiff("bad_unknown_unit.tif", (20000, 1), CENTIMETRE, imagej("furlong"))
