#include "files/ziparchive.h"

#include "model/errors.h"

#include <QtEndian>
#include <zlib.h>

namespace mensorix {

namespace {

constexpr quint32 kLocalSignature = 0x04034b50;
constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint16 kUtf8Names = 1 << 11;
constexpr int kLocalHeaderSize = 30;
constexpr int kCentralHeaderSize = 46;
constexpr int kEndSize = 22;

void put16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

quint32 crcOf(const QByteArray& data)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    const char* at = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const uInt chunk = uInt(std::min<qint64>(left, 1 << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(at), chunk);
        at += chunk;
        left -= chunk;
    }
    return quint32(crc);
}

FileError damaged(const QString& what)
{
    return FileError(QStringLiteral("Das ZIP-Archiv ist beschädigt: %1.").arg(what));
}

class Bytes {
public:
    explicit Bytes(const QByteArray& data)
        : m_data(data)
    {
    }
    void need(qint64 at, qint64 length, const char* what) const
    {
        if (at < 0 || length < 0 || at + length > m_data.size())
            throw damaged(QString::fromUtf8(what));
    }
    quint16 u16(qint64 at) const
    {
        need(at, 2, "ein Eintrag reicht über das Dateiende");
        return qFromLittleEndian<quint16>(m_data.constData() + at);
    }
    quint32 u32(qint64 at) const
    {
        need(at, 4, "ein Eintrag reicht über das Dateiende");
        return qFromLittleEndian<quint32>(m_data.constData() + at);
    }
    const char* at(qint64 offset) const { return m_data.constData() + offset; }
    qint64 size() const { return m_data.size(); }

private:
    const QByteArray& m_data;
};

QByteArray inflated(const char* data, qint64 size, qint64 expected)
{
    QByteArray out(expected, Qt::Uninitialized);
    z_stream stream {};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        throw damaged(QStringLiteral("zlib kann nicht entpacken"));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = uInt(size);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(expected);
    // One byte more than announced shows a size that lies.
    char spare = 0;
    int result = inflate(&stream, Z_FINISH);
    if (result == Z_BUF_ERROR && stream.avail_out == 0) {
        stream.next_out = reinterpret_cast<Bytef*>(&spare);
        stream.avail_out = 1;
        result = inflate(&stream, Z_FINISH);
    }
    const bool whole = result == Z_STREAM_END && stream.total_out == uLong(expected);
    inflateEnd(&stream);
    if (!whole)
        throw damaged(QStringLiteral("ein gepackter Eintrag lässt sich nicht entpacken"));
    return out;
}

} // namespace

QByteArray storedZip(const std::vector<ZipEntry>& entries, const QDateTime& modified)
{
    if (entries.size() > 65535)
        throw FileError(QStringLiteral("Ein ZIP-Archiv fasst höchstens 65535 Auswahlen."));
    const QDate date = modified.date().year() >= 1980 ? modified.date() : QDate(1980, 1, 1);
    const QTime time = modified.time().isValid() ? modified.time() : QTime(0, 0);
    const quint16 dosTime
        = quint16((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
    const quint16 dosDate = quint16(((date.year() - 1980) << 9) | (date.month() << 5) | date.day());

    QByteArray out;
    QByteArray central;
    for (const ZipEntry& entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        const quint32 crc = crcOf(entry.data);
        const qint64 offset = out.size();
        if (offset + entry.data.size() + name.size() + kLocalHeaderSize > 0xFFFFFFFFLL)
            throw FileError(QStringLiteral("Das ZIP-Archiv würde größer als 4 GiB."));
        auto header = [&](QByteArray& to, bool isCentral) {
            put32(to, isCentral ? kCentralSignature : kLocalSignature);
            if (isCentral)
                put16(to, 20); // made by: MS-DOS compatible, 2.0
            put16(to, 10); // needed: stored
            put16(to, kUtf8Names);
            put16(to, 0); // stored
            put16(to, dosTime);
            put16(to, dosDate);
            put32(to, crc);
            put32(to, quint32(entry.data.size()));
            put32(to, quint32(entry.data.size()));
            put16(to, quint16(name.size()));
            put16(to, 0); // no extra field
            if (isCentral) {
                put16(to, 0); // comment
                put16(to, 0); // disk
                put16(to, 0); // internal attributes
                put32(to, 0); // external attributes
                put32(to, quint32(offset));
            }
            to.append(name);
        };
        header(out, false);
        out.append(entry.data);
        header(central, true);
    }
    const qint64 centralOffset = out.size();
    out.append(central);
    put32(out, kEndSignature);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(entries.size()));
    put16(out, quint16(entries.size()));
    put32(out, quint32(central.size()));
    put32(out, quint32(centralOffset));
    put16(out, 0);
    return out;
}

std::vector<ZipEntry> readZip(const QByteArray& archive, qint64 limit)
{
    const Bytes in(archive);
    // The end record lies within the last 64 KiB and 22 bytes (its comment).
    qint64 end = -1;
    for (qint64 at = archive.size() - kEndSize; at >= 0 && at >= archive.size() - kEndSize - 65535;
         --at) {
        if (in.u32(at) == kEndSignature) {
            end = at;
            break;
        }
    }
    if (end < 0)
        throw damaged(QStringLiteral("das Inhaltsverzeichnis am Ende fehlt"));
    const quint16 count = in.u16(end + 10);
    const quint32 centralSize = in.u32(end + 12);
    const quint32 centralOffset = in.u32(end + 16);
    if (qint64(centralOffset) + centralSize > end
        || qint64(count) * kCentralHeaderSize > centralSize)
        throw damaged(QStringLiteral("das Inhaltsverzeichnis liegt nicht im Archiv"));

    std::vector<ZipEntry> entries;
    qint64 at = centralOffset;
    qint64 unpacked = 0;
    for (int i = 0; i < count; ++i) {
        if (in.u32(at) != kCentralSignature)
            throw damaged(QStringLiteral("ein Eintrag des Inhaltsverzeichnisses fehlt"));
        const quint16 flags = in.u16(at + 8);
        const quint16 method = in.u16(at + 10);
        const quint32 crc = in.u32(at + 16);
        const quint32 packedSize = in.u32(at + 20);
        const quint32 size = in.u32(at + 24);
        const quint16 nameLength = in.u16(at + 28);
        const quint16 extraLength = in.u16(at + 30);
        const quint16 commentLength = in.u16(at + 32);
        const quint32 localOffset = in.u32(at + 42);
        in.need(at + kCentralHeaderSize, nameLength, "ein Name reicht über das Dateiende");
        const QByteArray rawName(in.at(at + kCentralHeaderSize), nameLength);
        at += kCentralHeaderSize + nameLength + extraLength + commentLength;

        ZipEntry entry;
        entry.name
            = (flags & kUtf8Names) ? QString::fromUtf8(rawName) : QString::fromLatin1(rawName);
        if (entry.name.endsWith(u'/'))
            continue;
        if (flags & 1)
            throw damaged(QStringLiteral("\u201E%1\u201C ist verschlüsselt").arg(entry.name));
        if (in.u32(localOffset) != kLocalSignature)
            throw damaged(QStringLiteral("der Eintrag \u201E%1\u201C fehlt").arg(entry.name));
        const qint64 dataAt = qint64(localOffset) + kLocalHeaderSize + in.u16(localOffset + 26)
            + in.u16(localOffset + 28);
        in.need(dataAt, packedSize, "ein Eintrag reicht über das Dateiende");
        unpacked += size;
        if (unpacked > limit)
            throw damaged(QStringLiteral("es würde entpackt größer als %1 MiB").arg(limit >> 20));
        if (method == 0) {
            if (packedSize != size)
                throw damaged(QStringLiteral("die Größen von \u201E%1\u201C passen nicht zusammen")
                                  .arg(entry.name));
            entry.data = QByteArray(in.at(dataAt), size);
        } else if (method == 8) {
            // Deflate shrinks by at most about 1032 to 1: a larger claim is a lie.
            if (qint64(size) > qint64(packedSize) * 1032 + 1024)
                throw damaged(
                    QStringLiteral("die Größe von \u201E%1\u201C ist unmöglich").arg(entry.name));
            entry.data = inflated(in.at(dataAt), packedSize, size);
        } else {
            throw damaged(
                QStringLiteral("\u201E%1\u201C ist mit dem unbekannten Verfahren %2 gepackt")
                    .arg(entry.name)
                    .arg(method));
        }
        if (crcOf(entry.data) != crc)
            throw damaged(
                QStringLiteral("die Prüfsumme von \u201E%1\u201C stimmt nicht").arg(entry.name));
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace mensorix
