/*
 * Builds a TIFF file in memory from a list of pages, so that a test knows the value behind each
 * pixel. The pixels of a page are appended first and its directory after them; linkAt carries the
 * place where the offset of the next directory belongs, at first in the file header and later at
 * the end of the directory before.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QtEndian>

// An uncompressed grey TIFF of one strip per page, little-endian, written byte
// by byte: the 16-bit and multi-page files that Qt's writer does not make.
struct GreyTiffPage {
    int width = 0;
    int height = 0;
    int bits = 8; // 8 or 16
    QList<quint16> values; // row by row
};

inline QByteArray greyTiff(const QList<GreyTiffPage>& pages)
{
    QByteArray bytes("II*\0\0\0\0\0", 8);
    // The data pointer is taken anew at each call, because an append may move the buffer.
    auto put16 = [&bytes](int at, quint16 value) { qToLittleEndian(value, bytes.data() + at); };
    auto put32 = [&bytes](int at, quint32 value) { qToLittleEndian(value, bytes.data() + at); };
    int linkAt = 4;
    for (const GreyTiffPage& page : pages) {
        const int dataAt = int(bytes.size());
        for (quint16 value : page.values) {
            if (page.bits == 16) {
                bytes.append(char(value & 0xff));
                bytes.append(char(value >> 8));
            } else {
                bytes.append(char(value));
            }
        }
        const int dataSize = int(bytes.size()) - dataAt;
        // TIFF wants a directory to begin at an even offset.
        if (bytes.size() % 2)
            bytes.append('\0');
        const int ifdAt = int(bytes.size());
        put32(linkAt, quint32(ifdAt));
        const quint32 tags[][2] = { { 256, quint32(page.width) }, { 257, quint32(page.height) },
            { 258, quint32(page.bits) }, { 259, 1 }, { 262, 1 }, { 273, quint32(dataAt) },
            { 277, 1 }, { 278, quint32(page.height) }, { 279, quint32(dataSize) } };
        const int count = int(std::size(tags));
        // Nine entries take 2 + 108 + 4 = 114 bytes; the last four stay 0 on the last page, which
        // ends the chain.
        bytes.append(QByteArray(2 + count * 12 + 4, '\0'));
        put16(ifdAt, quint16(count));
        for (int i = 0; i < count; ++i) {
            const int entry = ifdAt + 2 + i * 12;
            const bool shortValue = tags[i][0] != 273 && tags[i][0] != 279 && tags[i][0] != 256
                && tags[i][0] != 257 && tags[i][0] != 278;
            put16(entry, quint16(tags[i][0]));
            put16(entry + 2, shortValue ? 3 : 4);
            put32(entry + 4, 1);
            // A 16-bit value fills the first half of the four-byte field, and the rest stays zero.
            if (shortValue)
                put16(entry + 8, quint16(tags[i][1]));
            else
                put32(entry + 8, tags[i][1]);
        }
        linkAt = ifdAt + 2 + count * 12;
    }
    return bytes;
}
