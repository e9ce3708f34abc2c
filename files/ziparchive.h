#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

namespace mensorix {

// A flat ZIP archive as ImageJ's ROI sets are: files without folders.
struct ZipEntry {
    QString name;
    QByteArray data;
};

// Every entry stored uncompressed, its name in UTF-8: a .roi file is a few
// hundred bytes, which deflating would hardly shrink. Throws FileError
// beyond 65535 entries or 4 GiB, which would need ZIP64.
QByteArray storedZip(const std::vector<ZipEntry>& entries, const QDateTime& modified);

// The files of an archive, stored or deflated (as Java's ZipOutputStream
// writes them), in the order of its central directory; folders are left out.
// Throws FileError saying what is damaged: no end record, entries beyond the
// file, a method other than those two, encryption, a checksum or size that
// does not match, more than limit bytes unpacked, or a central directory whose
// entries are more than the limit allows or other than its end record counts
// (beyond 65535 entries the 16-bit count wraps; a ZIP64 end record is read).
std::vector<ZipEntry> readZip(const QByteArray& archive, qint64 limit = qint64(1) << 30);
// The same, one entry at a time, so that only one is unpacked at once; the
// directory is checked whole before the first one is visited.
void forEachZipEntry(
    const QByteArray& archive, qint64 limit, const std::function<void(ZipEntry&&)>& visit);

} // namespace mensorix
