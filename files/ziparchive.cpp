#include "files/ziparchive.h"

#include "model/contentlimits.h"
#include "model/errors.h"

#include <QCoreApplication>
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
    return FileError(
        QCoreApplication::translate("Interchange", "Das ZIP-Archiv ist beschädigt: %1.").arg(what));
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
        return quint16(byte(at) | (byte(at + 1) << 8));
    }
    quint32 u32(qint64 at) const
    {
        need(at, 4, "ein Eintrag reicht über das Dateiende");
        return quint32(byte(at)) | (quint32(byte(at + 1)) << 8) | (quint32(byte(at + 2)) << 16)
            | (quint32(byte(at + 3)) << 24);
    }
    // Byte by byte: the compiler then sees no read beyond a short array.
    quint8 byte(qint64 at) const { return quint8(m_data[at]); }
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
        throw damaged(QCoreApplication::translate("Interchange", "zlib kann nicht entpacken"));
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
        throw damaged(QCoreApplication::translate(
            "Interchange", "ein gepackter Eintrag lässt sich nicht entpacken"));
    return out;
}

} // namespace

QByteArray storedZip(const std::vector<ZipEntry>& entries, const QDateTime& modified)
{
    if (entries.size() > 65535)
        throw FileError(QCoreApplication::translate(
            "Interchange", "Ein ZIP-Archiv fasst höchstens 65535 Auswahlen."));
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
            throw FileError(QCoreApplication::translate(
                "Interchange", "Das ZIP-Archiv würde größer als 4 GiB."));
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

namespace {

constexpr quint32 kZip64EndSignature = 0x06064b50;
constexpr quint32 kZip64LocatorSignature = 0x07064b50;
constexpr int kZip64LocatorSize = 20;
constexpr quint16 kZip64Extra = 0x0001;

quint64 u64(const Bytes& in, qint64 at)
{
    return quint64(in.u32(at)) | (quint64(in.u32(at + 4)) << 32);
}

// Where the central directory lies and how many entries it says it holds.
struct Directory {
    qint64 offset = 0;
    qint64 size = 0;
    quint64 count = 0;
    // The end record's 16 bits wrap beyond 65535 entries; a ZIP64 count does not.
    bool zip64 = false;
};

Directory directoryOf(const Bytes& in)
{
    const qint64 archiveSize = in.size();
    // The end record lies within the last 64 KiB and 22 bytes (its comment).
    qint64 end = -1;
    for (qint64 at = archiveSize - kEndSize; at >= 0 && at >= archiveSize - kEndSize - 65535;
         --at) {
        if (in.u32(at) == kEndSignature) {
            end = at;
            break;
        }
    }
    if (end < 0)
        throw damaged(
            QCoreApplication::translate("Interchange", "das Inhaltsverzeichnis am Ende fehlt"));
    Directory directory;
    directory.count = in.u16(end + 10);
    directory.size = in.u32(end + 12);
    directory.offset = in.u32(end + 16);
    qint64 before = end;
    if (end >= kZip64LocatorSize && in.u32(end - kZip64LocatorSize) == kZip64LocatorSignature) {
        const quint64 record = u64(in, end - kZip64LocatorSize + 8);
        if (record > quint64(end - kZip64LocatorSize)
            || in.u32(qint64(record)) != kZip64EndSignature)
            throw damaged(
                QCoreApplication::translate("Interchange", "der ZIP64-Eintrag am Ende fehlt"));
        const quint64 count = u64(in, qint64(record) + 32);
        const quint64 size = u64(in, qint64(record) + 40);
        const quint64 offset = u64(in, qint64(record) + 48);
        if (size > quint64(archiveSize) || offset > quint64(archiveSize))
            throw damaged(QCoreApplication::translate(
                "Interchange", "das Inhaltsverzeichnis liegt nicht im Archiv"));
        directory = { qint64(offset), qint64(size), count, true };
        before = qint64(record);
    }
    if (directory.offset + directory.size > before)
        throw damaged(QCoreApplication::translate(
            "Interchange", "das Inhaltsverzeichnis liegt nicht im Archiv"));
    return directory;
}

struct CentralRecord {
    quint16 flags = 0;
    quint16 method = 0;
    quint32 crc = 0;
    qint64 packedSize = 0;
    qint64 size = 0;
    qint64 localOffset = 0;
    QByteArray rawName;
};

// One record of the central directory at `at`; moves `at` past it. Sizes and
// offsets that do not fit in 32 bits come from the ZIP64 extra field.
CentralRecord centralRecord(const Bytes& in, qint64& at, qint64 directoryEnd)
{
    if (at + kCentralHeaderSize > directoryEnd || in.u32(at) != kCentralSignature)
        throw damaged(QCoreApplication::translate(
            "Interchange", "ein Eintrag des Inhaltsverzeichnisses fehlt"));
    CentralRecord record;
    record.flags = in.u16(at + 8);
    record.method = in.u16(at + 10);
    record.crc = in.u32(at + 16);
    record.packedSize = in.u32(at + 20);
    record.size = in.u32(at + 24);
    const quint16 nameLength = in.u16(at + 28);
    const quint16 extraLength = in.u16(at + 30);
    const quint16 commentLength = in.u16(at + 32);
    record.localOffset = in.u32(at + 42);
    const qint64 nameAt = at + kCentralHeaderSize;
    in.need(nameAt, nameLength, "ein Name reicht über das Dateiende");
    record.rawName = QByteArray(in.at(nameAt), nameLength);
    const qint64 extraAt = nameAt + nameLength;
    in.need(extraAt, extraLength, "ein Eintrag reicht über das Dateiende");
    for (qint64 field = extraAt; field + 4 <= extraAt + extraLength;) {
        const quint16 id = in.u16(field);
        const quint16 length = in.u16(field + 2);
        qint64 value = field + 4;
        const qint64 fieldEnd = value + length;
        if (id == kZip64Extra) {
            for (qint64* wide : { &record.size, &record.packedSize, &record.localOffset }) {
                if (*wide != 0xFFFFFFFF)
                    continue;
                if (value + 8 > fieldEnd)
                    throw damaged(
                        QCoreApplication::translate("Interchange", "ein ZIP64-Feld ist zu kurz"));
                const quint64 read = u64(in, value);
                // Beyond any archive that is read whole into memory.
                if (read > quint64(in.size()) * 1032 + 1024)
                    throw damaged(QCoreApplication::translate(
                        "Interchange", "ein ZIP64-Feld nennt eine unmögliche Größe"));
                *wide = qint64(read);
                value += 8;
            }
        }
        field = fieldEnd;
    }
    at = extraAt + extraLength + commentLength;
    if (at > directoryEnd)
        throw damaged(QCoreApplication::translate(
            "Interchange", "ein Eintrag des Inhaltsverzeichnisses fehlt"));
    return record;
}

} // namespace

void forEachZipEntry(
    const QByteArray& archive, qint64 limit, const std::function<void(ZipEntry&&)>& visit)
{
    const Bytes in(archive);
    const Directory directory = directoryOf(in);
    const qint64 directoryEnd = directory.offset + directory.size;

    // The entries are counted in the directory itself before any is unpacked:
    // its 16-bit count wraps beyond 65535, and a ZIP64 count must match.
    quint64 count = 0;
    for (qint64 at = directory.offset; at < directoryEnd; ++count) {
        if (count >= quint64(limits::kZipEntries))
            throw FileError(QCoreApplication::translate("Interchange",
                "Das ZIP-Archiv hat mehr als %1 Einträge; eine Datei darf höchstens so viele "
                "haben.")
                                .arg(limits::kZipEntries));
        centralRecord(in, at, directoryEnd);
    }
    if (directory.zip64 ? count != directory.count : (count & 0xFFFF) != directory.count)
        throw damaged(QCoreApplication::translate(
            "Interchange", "das Inhaltsverzeichnis nennt %1 Einträge, hält aber %2")
                          .arg(directory.count)
                          .arg(count));

    qint64 unpacked = 0;
    for (qint64 at = directory.offset; at < directoryEnd;) {
        const CentralRecord record = centralRecord(in, at, directoryEnd);
        ZipEntry entry;
        entry.name = (record.flags & kUtf8Names) ? QString::fromUtf8(record.rawName)
                                                 : QString::fromLatin1(record.rawName);
        if (entry.name.endsWith(u'/'))
            continue;
        if (record.flags & 1)
            throw damaged(
                QCoreApplication::translate("Interchange", "\u201E%1\u201C ist verschlüsselt")
                    .arg(entry.name));
        const qint64 localOffset = record.localOffset;
        if (in.u32(localOffset) != kLocalSignature)
            throw damaged(
                QCoreApplication::translate("Interchange", "der Eintrag \u201E%1\u201C fehlt")
                    .arg(entry.name));
        const qint64 dataAt
            = localOffset + kLocalHeaderSize + in.u16(localOffset + 26) + in.u16(localOffset + 28);
        in.need(dataAt, record.packedSize, "ein Eintrag reicht über das Dateiende");
        const qint64 size = record.size;
        unpacked += size;
        if (unpacked > limit)
            throw damaged(
                QCoreApplication::translate("Interchange", "es würde entpackt größer als %1 MiB")
                    .arg(limit >> 20));
        if (record.method == 0) {
            if (record.packedSize != size)
                throw damaged(QCoreApplication::translate(
                    "Interchange", "die Größen von \u201E%1\u201C passen nicht zusammen")
                                  .arg(entry.name));
            entry.data = QByteArray(in.at(dataAt), size);
        } else if (record.method == 8) {
            // Deflate shrinks by at most about 1032 to 1: a larger claim is a lie.
            if (size > record.packedSize * 1032 + 1024)
                throw damaged(QCoreApplication::translate(
                    "Interchange", "die Größe von \u201E%1\u201C ist unmöglich")
                                  .arg(entry.name));
            entry.data = inflated(in.at(dataAt), record.packedSize, size);
        } else {
            throw damaged(QCoreApplication::translate(
                "Interchange", "\u201E%1\u201C ist mit dem unbekannten Verfahren %2 gepackt")
                              .arg(entry.name)
                              .arg(record.method));
        }
        if (crcOf(entry.data) != record.crc)
            throw damaged(QCoreApplication::translate(
                "Interchange", "die Prüfsumme von \u201E%1\u201C stimmt nicht")
                              .arg(entry.name));
        visit(std::move(entry));
    }
}

std::vector<ZipEntry> readZip(const QByteArray& archive, qint64 limit)
{
    std::vector<ZipEntry> entries;
    forEachZipEntry(
        archive, limit, [&entries](ZipEntry&& entry) { entries.push_back(std::move(entry)); });
    return entries;
}

} // namespace mensorix
