#pragma once

// Files a hostile or unlucky user hands the program: pictures whose small
// header states a huge size, FIFOs and links to devices. Made in the test, a
// few hundred bytes each.

#include "files/jpegcodec.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>
#include <sys/stat.h>
#include <zlib.h>

namespace hostile {

// A grey PNG whose header states width × height, with the compressed rows of a
// few lines only: refused from the header, it is never decoded.
inline QByteArray pngStating(quint32 width, quint32 height)
{
    QImage tiny(1, 1, QImage::Format_Grayscale8);
    tiny.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tiny.save(&buffer, "PNG");
    // The IHDR chunk follows the 8-byte signature: length, type, width, height.
    qToBigEndian(width, bytes.data() + 16);
    qToBigEndian(height, bytes.data() + 20);
    const quint32 crc
        = quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData() + 12), 17));
    qToBigEndian(crc, bytes.data() + 29);
    return bytes;
}

// A deflate-compressed grey TIFF of one strip whose header states width ×
// height; the strip holds a few deflated rows of zeros.
inline QByteArray deflatedTiffStating(quint32 width, quint32 height)
{
    QByteArray zeros(4096, '\0');
    QByteArray strip(int(compressBound(uLong(zeros.size()))), '\0');
    uLongf stripSize = uLongf(strip.size());
    compress(reinterpret_cast<Bytef*>(strip.data()), &stripSize,
        reinterpret_cast<const Bytef*>(zeros.constData()), uLong(zeros.size()));
    strip.truncate(int(stripSize));

    QByteArray bytes("II*\0\0\0\0\0", 8);
    const int stripAt = int(bytes.size());
    bytes += strip;
    if (bytes.size() % 2)
        bytes.append('\0');
    const int ifdAt = int(bytes.size());
    qToLittleEndian(quint32(ifdAt), bytes.data() + 4);
    // Tag, type (3 short, 4 long), value.
    const quint32 tags[][3] = { { 256, 4, width }, { 257, 4, height }, { 258, 3, 8 }, { 259, 3, 8 },
        { 262, 3, 1 }, { 273, 4, quint32(stripAt) }, { 277, 3, 1 }, { 278, 4, height },
        { 279, 4, quint32(strip.size()) } };
    const int count = int(std::size(tags));
    bytes.append(QByteArray(2 + count * 12 + 4, '\0'));
    qToLittleEndian(quint16(count), bytes.data() + ifdAt);
    for (int i = 0; i < count; ++i) {
        char* entry = bytes.data() + ifdAt + 2 + i * 12;
        qToLittleEndian(quint16(tags[i][0]), entry);
        qToLittleEndian(quint16(tags[i][1]), entry + 2);
        qToLittleEndian(quint32(1), entry + 4);
        if (tags[i][1] == 3)
            qToLittleEndian(quint16(tags[i][2]), entry + 8);
        else
            qToLittleEndian(tags[i][2], entry + 8);
    }
    return bytes;
}

// A JPEG of 16 × 16 pixels whose frame header states width × height (each at
// most 65535).
inline QByteArray jpegStating(quint16 width, quint16 height, const QString& scratch)
{
    QImage tiny(16, 16, QImage::Format_RGB32);
    tiny.fill(qRgb(90, 120, 150));
    mensorix::encodeJpeg(scratch, tiny, 90);
    QFile file(scratch);
    file.open(QIODevice::ReadOnly);
    QByteArray bytes = file.readAll();
    // Start of frame: FF C0, length, precision, height, width.
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (frame >= 0) {
        qToBigEndian(height, bytes.data() + frame + 5);
        qToBigEndian(width, bytes.data() + frame + 7);
    }
    return bytes;
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline bool makeFifo(const QString& path)
{
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

inline bool linkToDevZero(const QString& path)
{
    return QFile::link(QStringLiteral("/dev/zero"), path);
}

} // namespace hostile
