#pragma once

// Small files that ask a reader for far more than they hold: ImageJ selections
// of millions of points or of curves, ZIP archives beyond 65535 entries,
// GeoJSON with long texts. Made byte by byte, as ImageJ's RoiDecoder and the
// ZIP format describe them, so that the tests need no stored bombs. And files
// a hostile or unlucky user hands the program: pictures whose small header
// states a huge size, FIFOs and links to devices, a few hundred bytes each.

#include "files/jpegcodec.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>
#include <cstring>
#include <sys/stat.h>
#include <vector>
#include <zlib.h>

namespace hostile {

inline void putBigShort(QByteArray& bytes, int at, int value)
{
    bytes[at] = char(value >> 8);
    bytes[at + 1] = char(value);
}

inline void putBigInt(QByteArray& bytes, int at, quint32 value)
{
    qToBigEndian(value, bytes.data() + at);
}

inline void putBigFloat(QByteArray& bytes, int at, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, 4);
    putBigInt(bytes, at, bits);
}

// The 64-byte header of a selection: "Iout", version 228, the type byte.
inline QByteArray roiHeader(int type, int size)
{
    QByteArray bytes(size, '\0');
    bytes.replace(0, 4, "Iout");
    putBigShort(bytes, 4, 228);
    bytes[6] = char(type);
    return bytes;
}

// A polygon whose point count stands in the 32-bit field (the 16-bit one is
// 0), with its integer coordinates all 0: 4 bytes a point, which deflate
// shrinks a thousandfold.
inline QByteArray polygonRoi(qint32 points)
{
    QByteArray bytes = roiHeader(0, 64 + points * 4);
    putBigInt(bytes, 18, quint32(points));
    return bytes;
}

// A composite ("shape") selection of one outline: a move and `cubics` cubic
// curves whose control points swing `size` pixels to either side, each of
// which flattens into hundreds of points.
inline QByteArray compositeRoi(int cubics, float size = 30000)
{
    std::vector<float> shape = { 0, 0, 0 };
    for (int i = 0; i < cubics; ++i) {
        const float x = float(i % 2 ? 0 : 10);
        shape.insert(shape.end(), { 3, -size, size, size, -size, x, 10 });
    }
    shape.push_back(4);
    QByteArray bytes = roiHeader(1, 64 + int(shape.size()) * 4);
    putBigInt(bytes, 36, quint32(shape.size()));
    for (size_t i = 0; i < shape.size(); ++i)
        putBigFloat(bytes, 64 + int(i) * 4, shape[i]);
    return bytes;
}

// A straight line from (x1, y1) to (x2, y2), named by its properties as the
// program names a reference when `kind` is "Referenzmessung".
inline QByteArray lineRoi(float x1, float y1, float x2, float y2, const QString& properties = {})
{
    const int propertiesAt = 64 + 64;
    QByteArray bytes = roiHeader(3, propertiesAt + int(properties.size()) * 2);
    putBigFloat(bytes, 18, x1);
    putBigFloat(bytes, 22, y1);
    putBigFloat(bytes, 26, x2);
    putBigFloat(bytes, 30, y2);
    putBigInt(bytes, 60, 64);
    if (!properties.isEmpty()) {
        putBigInt(bytes, 64 + 40, quint32(propertiesAt));
        putBigInt(bytes, 64 + 44, quint32(properties.size()));
        for (qsizetype i = 0; i < properties.size(); ++i)
            putBigShort(bytes, propertiesAt + int(i) * 2, properties[i].unicode());
    }
    return bytes;
}

struct Entry {
    QByteArray name;
    QByteArray data;
};

// How the archive's end says how many entries it has.
enum class ZipEnd {
    Plain, // the 16-bit count, which wraps beyond 65535 entries
    Zip64, // a ZIP64 end record and its locator before the plain end record
};

inline void put16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

inline void put32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

inline void put64(QByteArray& out, quint64 value)
{
    put32(out, quint32(value));
    put32(out, quint32(value >> 32));
}

// Raw deflate, as ZIP entries hold it.
inline QByteArray deflated(const QByteArray& data)
{
    z_stream stream {};
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// The central directory may list every entry several times, each pointing at
// the one stored copy: a few hundred bytes that a reader unpacks many times.
inline QByteArray zipOf(const std::vector<Entry>& entries, bool deflate, ZipEnd end = ZipEnd::Plain,
    int timesListed = 1)
{
    QByteArray out;
    QByteArray central;
    for (const Entry& entry : entries) {
        const quint32 crc = quint32(crc32(
            0, reinterpret_cast<const Bytef*>(entry.data.constData()), uInt(entry.data.size())));
        const QByteArray packed = deflate ? deflated(entry.data) : entry.data;
        const quint32 offset = quint32(out.size());
        for (QByteArray* to : { &out, &central }) {
            const bool isCentral = to == &central;
            put32(*to, isCentral ? 0x02014b50 : 0x04034b50);
            if (isCentral)
                put16(*to, 20);
            put16(*to, 20);
            put16(*to, 1 << 11); // names in UTF-8
            put16(*to, deflate ? 8 : 0);
            put16(*to, 0);
            put16(*to, 0x21); // 1980-01-01
            put32(*to, crc);
            put32(*to, quint32(packed.size()));
            put32(*to, quint32(entry.data.size()));
            put16(*to, quint16(entry.name.size()));
            put16(*to, 0);
            if (isCentral) {
                put16(*to, 0);
                put16(*to, 0);
                put16(*to, 0);
                put32(*to, 0);
                put32(*to, offset);
            }
            to->append(entry.name);
            if (!isCentral)
                to->append(packed);
        }
    }
    const quint64 centralOffset = quint64(out.size());
    const QByteArray once = central;
    for (int i = 1; i < timesListed; ++i)
        central.append(once);
    out.append(central);
    const quint64 count = entries.size() * quint64(timesListed);
    if (end == ZipEnd::Zip64) {
        const quint64 record = quint64(out.size());
        put32(out, 0x06064b50);
        put64(out, 44);
        put16(out, 45);
        put16(out, 45);
        put32(out, 0);
        put32(out, 0);
        put64(out, count);
        put64(out, count);
        put64(out, quint64(central.size()));
        put64(out, centralOffset);
        put32(out, 0x07064b50);
        put32(out, 0);
        put64(out, record);
        put32(out, 1);
    }
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    const quint16 shortCount = end == ZipEnd::Zip64 ? 0xFFFF : quint16(count);
    put16(out, shortCount);
    put16(out, shortCount);
    put32(out, end == ZipEnd::Zip64 ? 0xFFFFFFFF : quint32(central.size()));
    put32(out, end == ZipEnd::Zip64 ? 0xFFFFFFFF : quint32(centralOffset));
    put16(out, 0);
    return out;
}

// `count` copies of one selection, named 00001.roi and so on.
inline std::vector<Entry> copies(const QByteArray& roi, int count)
{
    std::vector<Entry> entries;
    entries.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        entries.push_back({ QByteArray::number(i).rightJustified(5, '0') + ".roi", roi });
    return entries;
}

// A GeoJSON feature collection of one text label.
inline QByteArray geoJsonLabel(const QByteArray& text)
{
    return R"({"type":"FeatureCollection","features":[{"type":"Feature","geometry":)"
           R"({"type":"Point","coordinates":[10,20]},"properties":{"name":")"
        + text + R"("}}]})";
}

// A GeoJSON reference: a line from (10, 10) to (110, 10) whose measurements
// value is the given JSON value.
inline QByteArray geoJsonReference(const QByteArray& value)
{
    return R"({"type":"FeatureCollection","features":[{"type":"Feature","geometry":)"
           R"({"type":"LineString","coordinates":[[10,10],[110,10]]},"properties":)"
           R"({"name":"Maßstab","kind":"Referenzmessung","measurements":{"value":)"
        + value + R"(,"unit":"µm"}}}]})";
}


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
