#include "files/imagefile.h"

#include "files/bmppixels.h"
#include "files/filecontent.h"
#include "files/jpegcodec.h"
#include "files/picturebudget.h"
#include "files/qtimageformats.h"
#include "files/regularfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <climits>
#include <cstring>
#include <future>
#include <system_error>
#include <vector>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace mensorix {

namespace {

constexpr qint64 kMiB = 1024 * 1024;

QString displayPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

qint64 physicalMemory()
{
#if defined(Q_OS_WIN)
    MEMORYSTATUSEX status {};
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status))
        return qint64(std::min<DWORDLONG>(status.ullTotalPhys, LLONG_MAX));
#else
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0 && pages <= LLONG_MAX / pageSize)
        return qint64(pages) * pageSize;
#endif
    return LLONG_MAX;
}

// Physical memory, not what is free: the system may swap or free caches, but a
// picture larger than the whole memory can never be shown.
std::atomic<qint64>& memoryLimitSetting()
{
    static std::atomic<qint64> limit { physicalMemory() };
    return limit;
}

// Qt's BMP reader accepts a file cut off in the pixel data (the missing rows stay
// undefined) and ignores a size field that the file cannot hold. A picture with
// missing pixels must not be measured, so these are checked here first.
struct BmpHeader {
    quint32 pixelOffset = 0;
    qint64 width = 0;
    qint64 height = 0; // negative: rows top-down
    int bitCount = 0;
    quint32 compression = 0;
    quint32 pixelBytes = 0; // 0: not given
    quint32 masks[3] = {}; // red, green, blue of 16- and 32-bit pixels
    quint32 colorsUsed = 0; // 0: all 2^bitCount
};

bool isContiguous(quint32 mask)
{
    return mask != 0 && std::has_single_bit((mask >> std::countr_zero(mask)) + 1);
}

constexpr quint32 kBiRgb = 0;
constexpr quint32 kBiBitfields = 3;
constexpr quint32 kBiAlphaBitfields = 6;

BmpHeader checkBmpHeader(const QString& path, const QByteArray& head, qint64 fileSize)
{
    if (fileSize == 0)
        throw imageOpenError(path, QCoreApplication::translate("ImageFile", "Die Datei ist leer."));
    if (!head.startsWith("BM")) {
        // Named as what it is when its first bytes tell: typed or dropped, any
        // name that is no JPEG, PNG or TIFF name comes here.
        const QString foreign = foreignContentReason(head);
        throw imageOpenError(path,
            foreign.isEmpty()
                ? QCoreApplication::translate("ImageFile", "Die Datei ist keine BMP-Datei.")
                : foreign);
    }
    if (head.size() < 18)
        throw imageOpenError(
            path, QCoreApplication::translate("ImageFile", "Die Datei ist unvollständig."));

    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    BmpHeader h;
    h.pixelOffset = qFromLittleEndian<quint32>(bytes + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(bytes + 14);
    if (infoSize == 12 && head.size() >= 26) { // OS/2 1.x
        h.width = qFromLittleEndian<quint16>(bytes + 18);
        h.height = qFromLittleEndian<quint16>(bytes + 20);
        h.bitCount = qFromLittleEndian<quint16>(bytes + 24);
    } else if (infoSize >= 40 && head.size() >= 54) {
        h.width = qFromLittleEndian<qint32>(bytes + 18);
        h.height = qFromLittleEndian<qint32>(bytes + 22);
        h.bitCount = qFromLittleEndian<quint16>(bytes + 28);
        h.compression = qFromLittleEndian<quint32>(bytes + 30);
        h.pixelBytes = qFromLittleEndian<quint32>(bytes + 34);
        h.colorsUsed = qFromLittleEndian<quint32>(bytes + 46);
        // The masks follow a 40-byte header or are part of a longer one: same place.
        if ((h.compression == kBiBitfields || h.compression == kBiAlphaBitfields)
            && head.size() >= 66) {
            for (int i = 0; i < 3; ++i)
                h.masks[i] = qFromLittleEndian<quint32>(bytes + 54 + 4 * i);
        } else if (h.compression == kBiRgb && h.bitCount == 16) {
            h.masks[0] = 0x7C00;
            h.masks[1] = 0x03E0;
            h.masks[2] = 0x001F;
        }
    } else {
        return h; // Qt's reader judges the unusual headers
    }
    if (h.width <= 0 || h.height == 0)
        return h; // refused by Qt's reader with its own message

    const qint64 rows = h.height < 0 ? -h.height : h.height;
    checkDecodedSize(path, h.width, rows);

    // Qt's reader turns channels wider than 8 bits into wrong colours, and reads a
    // palette shorter than 2^bitCount past its end into the pixels; refused instead.
    for (const quint32 mask : h.masks) {
        if (mask != 0 && (!isContiguous(mask) || std::popcount(mask) > 8)) {
            throw imageOpenError(path,
                QCoreApplication::translate("ImageFile",
                    "Farbkanäle mit mehr als 8 Bit oder mit lückenhafter "
                    "Bitmaske werden nicht unterstützt."));
        }
    }
    if (h.bitCount >= 1 && h.bitCount <= 8 && h.pixelOffset != 0) {
        const qint64 colors = h.colorsUsed != 0 ? h.colorsUsed : qint64(1) << h.bitCount;
        const qint64 paletteEnd = 14 + qint64(infoSize) + colors * (infoSize == 12 ? 3 : 4);
        if (paletteEnd > h.pixelOffset) {
            throw imageOpenError(path,
                QCoreApplication::translate("ImageFile",
                    "Die Farbpalette ist kürzer als angegeben; das wird nicht "
                    "unterstützt."));
        }
    }

    if (h.pixelBytes != 0 && qint64(h.pixelOffset) + h.pixelBytes > fileSize) {
        throw imageOpenError(path,
            QCoreApplication::translate("ImageFile",
                "Laut Dateikopf hat das Bild %1 Bytes Bilddaten, die Datei ist aber "
                "nur %2 Bytes groß.")
                .arg(h.pixelBytes)
                .arg(fileSize));
    }

    // Uncompressed rows have a known length.
    const bool uncompressed = h.compression == kBiRgb || h.compression == kBiBitfields
        || h.compression == kBiAlphaBitfields;
    constexpr int kBitCounts[] = { 1, 2, 4, 8, 16, 24, 32 };
    if (!uncompressed
        || std::find(std::begin(kBitCounts), std::end(kBitCounts), h.bitCount)
            == std::end(kBitCounts)) {
        return h;
    }
    // The padding of the last row may be missing; its pixels may not.
    const qint64 rowBits = h.width * h.bitCount;
    const qint64 stride = (rowBits + 31) / 32 * 4;
    const qint64 needed = qint64(h.pixelOffset) + stride * (rows - 1) + (rowBits + 7) / 8;
    if (needed > fileSize) {
        throw imageOpenError(path,
            QCoreApplication::translate("ImageFile",
                "Die Datei ist unvollständig: Die Bilddaten brauchen %1 Bytes, die "
                "Datei hat nur %2.")
                .arg(needed)
                .arg(fileSize));
    }
    return h;
}

// Qt widens a channel of n < 8 bits by shifting (5 bits: 31 gives 248); the
// format means the full range (31 gives 255), as every other reader shows it.
void widenShortChannels(QImage& image, const BmpHeader& header)
{
    if (header.bitCount != 16 && header.bitCount != 32)
        return;
    std::array<std::array<uchar, 256>, 3> tables;
    bool needed = false;
    for (int i = 0; i < 3; ++i) {
        const quint32 mask = header.masks[i];
        const int bits = std::popcount(mask);
        const bool contiguous = isContiguous(mask);
        for (int v = 0; v < 256; ++v)
            tables[i][v] = uchar(v);
        if (!contiguous || bits >= 8)
            continue;
        needed = true;
        const int max = (1 << bits) - 1;
        for (int v = 0; v < 256; ++v)
            tables[i][v] = uchar(((v >> (8 - bits)) * 255 + max / 2) / max);
    }
    if (!needed)
        return;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            row[x]
                = qRgba(tables[0][qRed(p)], tables[1][qGreen(p)], tables[2][qBlue(p)], qAlpha(p));
        }
    }
}

QImage readBmp(QIODevice& file, const QString& path)
{
    const BmpHeader header = checkBmpHeader(path, file.read(66), file.size());
    const bool hasPalette = header.bitCount >= 1 && header.bitCount <= 8;
    const PalettedBmp paletted { header.width, header.height < 0 ? -header.height : header.height,
        header.bitCount, header.compression,
        header.colorsUsed != 0 || !hasPalette ? qint64(header.colorsUsed)
                                              : qint64(1) << header.bitCount };
    // Pixels that start past the end are missing, which the reader reports.
    if (hasPalette && header.pixelOffset != 0 && header.pixelOffset < file.size()
        && needsPixelCheck(paletted)) {
        if (!file.seek(header.pixelOffset))
            throw imageOpenError(path, file.errorString());
        if (const QString problem = palettedPixelProblem(paletted, file); !problem.isEmpty())
            throw imageOpenError(path, problem);
    }
    if (!file.seek(0))
        throw imageOpenError(path, file.errorString());

    // The format is given and not guessed, so that a JPEG named .bmp is refused.
    QImageReader reader(&file, "bmp");
    reader.setAutoDetectImageFormat(false);
    // Qt refuses pictures above 128 MiB by default; micrographs are larger.
    QImageReader::setAllocationLimit(int(std::min<qint64>(imageMemoryLimit() / kMiB, INT_MAX)));
    if (const QSize size = reader.size(); size.isValid())
        checkDecodedSize(path, size.width(), size.height());
    QImage image = reader.read();
    if (image.isNull())
        // The reader's own words are English; they follow for whoever needs them.
        throw imageOpenError(path,
            QCoreApplication::translate("ImageFile",
                "Die Bilddaten sind beschädigt oder in einer nicht unterstützten BMP-Form (%1).")
                .arg(reader.errorString()));
    if (image.depth() == 32)
        widenShortChannels(image, header);
    if (image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_RGB32);
    if (image.isNull() || image.format() != QImage::Format_RGB32) {
        throw imageOpenError(path,
            QCoreApplication::translate(
                "ImageFile", "Für %1 × %2 Pixel ist nicht genug Arbeitsspeicher frei.")
                .arg(image.width())
                .arg(image.height()));
    }
    return image;
}

// A row of 0xAARRGGBB words as B, G, R bytes; four pixels go into three words.
void toBgr24(const QRgb* src, uchar* dst, qint64 width)
{
    qint64 x = 0;
    for (; x + 4 <= width; x += 4, dst += 12) {
        const quint32 p0 = src[x], p1 = src[x + 1], p2 = src[x + 2], p3 = src[x + 3];
        qToLittleEndian<quint32>((p0 & 0xFFFFFF) | (p1 << 24), dst);
        qToLittleEndian<quint32>(((p1 >> 8) & 0xFFFF) | (p2 << 16), dst + 4);
        qToLittleEndian<quint32>(((p2 >> 16) & 0xFF) | (p3 << 8), dst + 8);
    }
    for (; x < width; ++x, dst += 3) {
        dst[0] = uchar(src[x]);
        dst[1] = uchar(src[x] >> 8);
        dst[2] = uchar(src[x] >> 16);
    }
}

constexpr qint64 kBmpHeaderBytes = 14 + 40;

// Rows of 24-bit pixels padded to whole 32-bit words.
qint64 bmpStride(qint64 width)
{
    return (width * 3 + 3) & ~qint64(3);
}

// The file and info headers of a 24-bit uncompressed bottom-up BMP.
std::array<uchar, kBmpHeaderBytes> bmpHeader(qint64 width, qint64 height)
{
    const qint64 pixelBytes = bmpStride(width) * height;
    // Above 4 GiB the size fields cannot hold the size; 0 is allowed for BI_RGB.
    const auto sizeField
        = [](qint64 bytes) { return bytes <= qint64(UINT32_MAX) ? quint32(bytes) : quint32(0); };
    std::array<uchar, kBmpHeaderBytes> header {};
    uchar* h = header.data();
    h[0] = 'B';
    h[1] = 'M';
    qToLittleEndian<quint32>(sizeField(kBmpHeaderBytes + pixelBytes), h + 2);
    qToLittleEndian<quint32>(kBmpHeaderBytes, h + 10);
    qToLittleEndian<quint32>(40, h + 14);
    qToLittleEndian<qint32>(qint32(width), h + 18);
    qToLittleEndian<qint32>(qint32(height), h + 22); // positive: bottom-up
    qToLittleEndian<quint16>(1, h + 26);
    qToLittleEndian<quint16>(24, h + 28);
    qToLittleEndian<quint32>(0, h + 30); // BI_RGB
    qToLittleEndian<quint32>(sizeField(pixelBytes), h + 34);
    qToLittleEndian<qint32>(3780, h + 38); // 96 dpi
    qToLittleEndian<qint32>(3780, h + 42);
    return header;
}

// The block into which this thread converts rows for writing, kept from file
// to file: a fresh one for every file would cost the first touch of its pages.
std::vector<char>& keptBlock(std::size_t bytes)
{
    thread_local std::vector<char> block;
    if (block.size() < bytes)
        block.assign(bytes, '\0');
    return block;
}

// Writes the BMP copy of a picture while it decodes: each band of final rows
// is converted and written at its place in the file on a thread of its own,
// while the next rows decode. Nothing is written before the first rows, and
// the file is discarded unless finished.
class BmpCopyWriter {
public:
    explicit BmpCopyWriter(const QString& path)
        : m_path(path)
        , m_file(path)
    {
    }
    ~BmpCopyWriter()
    {
        if (m_writing.valid())
            m_writing.wait();
    }
    BmpCopyWriter(const BmpCopyWriter&) = delete;
    BmpCopyWriter& operator=(const BmpCopyWriter&) = delete;

    // Rows [first, first + count) of the picture are final; they come top-down.
    void rowsDecoded(const QImage& picture, int first, int count) noexcept
    {
        if (!m_error.isEmpty())
            return;
        if (!m_opened && !open(picture))
            return;
        m_pendingCount = first + count - m_pendingFirst;
        const bool busy = m_writing.valid()
            && m_writing.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
        if (m_pendingCount < m_bandRows || (busy && m_pendingCount < m_blockRows))
            return;
        if (!finishWriting())
            return;
        const int rows = std::min(m_pendingCount, m_blockRows);
        try {
            m_writing = std::async(
                std::launch::async, [this, top = m_pendingFirst, rows] { writeRows(top, rows); });
        } catch (...) {
            writeRowsRecording(m_pendingFirst, rows); // no thread or memory to spare
        }
        m_pendingFirst += rows;
        m_pendingCount -= rows;
    }

    // After the whole picture decoded: the rest written and the file
    // committed; throws the write error.
    void finish(const QImage& picture)
    {
        if (m_error.isEmpty() && !m_opened)
            open(picture);
        finishWriting();
        while (m_error.isEmpty() && m_pendingFirst < m_height) {
            const int rows = int(std::min<qint64>(m_blockRows, m_height - m_pendingFirst));
            writeRowsRecording(m_pendingFirst, rows);
            m_pendingFirst += rows;
        }
        if (m_error.isEmpty() && !m_file.commit())
            m_error = m_file.errorString();
        if (!m_error.isEmpty())
            throw imageWriteError(m_path, m_error);
    }

private:
    bool open(const QImage& picture)
    {
        m_opened = true;
        // Held, so that the rows being written stay when the decoding fails
        // and lets go of the picture; constBits does not detach.
        m_picture = picture;
        m_bits = m_picture.constBits();
        m_bytesPerLine = picture.bytesPerLine();
        m_width = picture.width();
        m_height = picture.height();
        m_stride = bmpStride(m_width);
        // Bands of about a megabyte go to the writer; up to four wait in the
        // block while it is busy.
        m_bandRows = int(std::clamp<qint64>((qint64(1) << 20) / m_stride, 1, m_height));
        m_blockRows = int(std::min<qint64>(4 * qint64(m_bandRows), m_height));
        m_block = keptBlock(std::size_t(m_blockRows * m_stride)).data();
        // Unbuffered with large blocks: a short write (disk full) must show as
        // an error instead of a commit of part of the file. The copy's name is
        // the program's: a link there is replaced, not written through.
        if (const QString reason = openForSaving(m_file, ExistingLink::Replace);
            !reason.isEmpty()) {
            m_error = reason;
            return false;
        }
        const std::array<uchar, kBmpHeaderBytes> header = bmpHeader(m_width, m_height);
        try {
            writeAt(0, reinterpret_cast<const char*>(header.data()), kBmpHeaderBytes);
        } catch (const QString& error) {
            m_error = error;
            return false;
        }
        return true;
    }

    bool finishWriting() noexcept
    {
        if (!m_writing.valid())
            return m_error.isEmpty();
        try {
            m_writing.get();
        } catch (const QString& error) {
            m_error = error;
        } catch (...) {
            m_error = QCoreApplication::translate("ImageFile", "Nicht genug Arbeitsspeicher.");
        }
        return m_error.isEmpty();
    }

    void writeRowsRecording(int top, int rows) noexcept
    {
        try {
            writeRows(top, rows);
        } catch (const QString& error) {
            m_error = error;
        } catch (...) {
            m_error = QCoreApplication::translate("ImageFile", "Nicht genug Arbeitsspeicher.");
        }
    }

    // Rows [top, top + rows) lie in the file bottom row first, as one run.
    void writeRows(int top, int rows)
    {
        const qint64 padding = m_stride - m_width * 3;
        for (int i = 0; i < rows; ++i) {
            const int y = top + rows - 1 - i;
            const auto* src = reinterpret_cast<const QRgb*>(m_bits + y * m_bytesPerLine);
            uchar* row = reinterpret_cast<uchar*>(m_block) + i * m_stride;
            toBgr24(src, row, m_width);
            std::memset(row + m_width * 3, 0, size_t(padding));
        }
        writeAt(kBmpHeaderBytes + (m_height - top - rows) * m_stride, m_block, rows * m_stride);
    }

    // Throws the file's error text.
    void writeAt(qint64 offset, const char* data, qint64 size)
    {
        if (!m_file.seek(offset))
            throw m_file.errorString();
        for (qint64 written = 0; written < size;) {
            const qint64 count = m_file.write(data + written, size - written);
            if (count <= 0)
                throw m_file.errorString();
            written += count;
        }
    }

    QString m_path;
    QSaveFile m_file;
    QString m_error;
    QImage m_picture;
    bool m_opened = false;
    const uchar* m_bits = nullptr;
    qsizetype m_bytesPerLine = 0;
    qint64 m_width = 0;
    qint64 m_height = 0;
    qint64 m_stride = 0;
    int m_bandRows = 1;
    int m_blockRows = 1;
    char* m_block = nullptr;
    int m_pendingFirst = 0;
    int m_pendingCount = 0;
    std::future<void> m_writing;
};

bool isJpegName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(u"jpg", Qt::CaseInsensitive) == 0
        || suffix.compare(u"jpeg", Qt::CaseInsensitive) == 0;
}
} // namespace

QSize bmpFileSize(const QString& path)
{
    if (!notRegularFileReason(path).isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(26);
    if (!head.startsWith("BM") || head.size() < 26)
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    const quint32 infoSize = qFromLittleEndian<quint32>(bytes + 14);
    // As checkBmpHeader reads them; rows may be stored top-down.
    if (infoSize == 12)
        return QSize(
            qFromLittleEndian<quint16>(bytes + 18), qFromLittleEndian<quint16>(bytes + 20));
    if (infoSize < 40)
        return {};
    const qint64 width = qFromLittleEndian<qint32>(bytes + 18);
    const qint64 height = qFromLittleEndian<qint32>(bytes + 22);
    if (width <= 0 || height == 0 || height == INT_MIN)
        return {};
    return QSize(int(width), int(height < 0 ? -height : height));
}

QImage readBmpData(const QByteArray& bytes, const QString& path)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readBmp(buffer, path);
}

qint64 imageMemoryLimit()
{
    return memoryLimitSetting().load();
}

void setImageMemoryLimit(qint64 bytes)
{
    memoryLimitSetting().store(bytes > 0 ? bytes : physicalMemory());
}

void checkDecodedSize(const QString& path, qint64 width, qint64 height)
{
    const qint64 limit = imageMemoryLimit();
    // An empty size allocates nothing; the decoder refuses it with its own reason.
    if (width <= 0 || height <= 0 || width <= limit / 4 / height)
        return;
    const double bytes = double(width) * double(height) * 4;
    throw imageOpenError(path,
        QCoreApplication::translate("ImageFile",
            "Das Bild hat %1 × %2 Pixel und bräuchte %3 MB Arbeitsspeicher; der "
            "Rechner hat %4 MB.")
            .arg(width)
            .arg(height)
            .arg(bytes / double(kMiB), 0, 'f', 0)
            .arg(limit / kMiB));
}

void requireRegularPicture(const QString& path)
{
    if (const QString reason = notRegularFileReason(path); !reason.isEmpty())
        throw imageOpenError(path, reason);
}

FileError imageOpenError(const QString& path, const QString& reason)
{
    return FileError(QCoreApplication::translate(
        "ImageFile", "Die Bilddatei \"%1\" kann nicht geöffnet werden: %2")
                         .arg(displayPath(path), reason));
}

FileError imageWriteError(const QString& path, const QString& reason)
{
    return FileError(QCoreApplication::translate(
        "ImageFile", "Die Bilddatei \"%1\" kann nicht geschrieben werden: %2")
                         .arg(displayPath(path), reason));
}

QImage rgb32ForWriting(const QString& path, const QImage& image)
{
    if (image.isNull())
        throw imageWriteError(
            path, QCoreApplication::translate("ImageFile", "Es ist kein Bild vorhanden."));
    const QImage rgb = image.format() == QImage::Format_RGB32
        ? image
        : image.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        throw imageWriteError(
            path, QCoreApplication::translate("ImageFile", "Nicht genug Arbeitsspeicher."));
    return rgb;
}

QImage rgb32BandForWriting(const QString& path, const QImage& band, int width, int rows)
{
    if (band.width() != width || band.height() != rows) {
        throw imageWriteError(path,
            QCoreApplication::translate(
                "ImageFile", "Ein Bildstreifen hat %1 × %2 statt %3 × %4 Pixel.")
                .arg(band.width())
                .arg(band.height())
                .arg(width)
                .arg(rows));
    }
    return rgb32ForWriting(path, band);
}

void refuseOversizedPicture(const QString& path)
{
    // Beyond the machine's memory the decoders' own refusal names the machine.
    if (const std::optional<OversizedPicture> oversized = oversizedPicture(path);
        oversized && oversized->decodedBytes <= imageMemoryLimit())
        throw imageOpenError(path, oversizedPictureReason(*oversized));
}

QImage readImageFile(
    const QString& path, PictureBuffers* buffers, OversizedPictures oversized, QImage* rawGrey)
{
    if (rawGrey)
        *rawGrey = QImage();
    if (oversized == OversizedPictures::Refuse)
        refuseOversizedPicture(path);
    if (isJpegName(path))
        return decodeJpeg(path, buffers);
    if (isQtReadImageName(path))
        return readQtImageFile(path, buffers, rawGrey);
    requireRegularPicture(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw imageOpenError(path, file.errorString());
    return readBmp(file, path);
}

QImage readImageFileWithBmpCopy(const QString& path, const QString& bmpPath,
    PictureBuffers* buffers, OversizedPictures oversized, QImage* rawGrey)
{
    if (rawGrey)
        *rawGrey = QImage();
    if (!isJpegName(path)) {
        QImage picture = readImageFile(path, buffers, oversized, rawGrey);
        writeBmpFile(bmpPath, picture, ExistingLink::Replace);
        return picture;
    }
    if (oversized == OversizedPictures::Refuse)
        refuseOversizedPicture(path);
    BmpCopyWriter copy(bmpPath);
    QImage picture
        = decodeJpeg(path, buffers, [&copy](const QImage& decoded, int first, int count) {
              copy.rowsDecoded(decoded, first, count);
          });
    copy.finish(picture);
    return picture;
}

void writeBmpFile(const QString& path, const QImage& image, ExistingLink link)
{
    const QImage rgb = rgb32ForWriting(path, image);
    // Bands of a few MiB: large blocks for the unbuffered file.
    const qint64 stride = (qint64(rgb.width()) * 3 + 3) & ~qint64(3);
    const int bandRows = int(std::clamp<qint64>(4 * kMiB / stride, 1, rgb.height()));
    writeBmpBands(path, rgb.size(), bandRows, bandsOf(rgb), link);
}

bool writeBmpBands(
    const QString& path, QSize size, int bandRows, const PictureBands& bands, ExistingLink link)
{
    const auto fail = [&path](const QString& reason) { return imageWriteError(path, reason); };
    if (size.isEmpty())
        throw fail(QCoreApplication::translate("ImageFile", "Es ist kein Bild vorhanden."));

    const qint64 width = size.width();
    const qint64 height = size.height();
    const qint64 stride = bmpStride(width);
    const std::array<uchar, kBmpHeaderBytes> header = bmpHeader(width, height);

    // Unbuffered with large blocks: a short write (disk full) must show as an error
    // instead of a commit of part of the file. Not committed, the file is discarded.
    QSaveFile file(path);
    if (const QString reason = openForSaving(file, link); !reason.isEmpty())
        throw fail(reason);
    const auto writeAll = [&](const char* data, qint64 size) {
        for (qint64 written = 0; written < size;) {
            const qint64 count = file.write(data + written, size - written);
            if (count <= 0)
                throw fail(file.errorString());
            written += count;
        }
    };
    writeAll(reinterpret_cast<const char*>(header.data()), kBmpHeaderBytes);

    // Each band is converted into one block in file order, bottom row first, and
    // the padding bytes stay zero. The block is written in parts, each on a
    // thread of its own while this one converts the next part, so that
    // converting and writing overlap within the memory of one block.
    bandRows = int(std::clamp<qint64>(bandRows, 1, height));
    const qint64 padding = stride - width * 3;
    char* const block = keptBlock(size_t(bandRows * stride)).data();
    const int partRows = std::max(1, bandRows / 4);
    std::future<void> writing; // ends before the file and the block
    qint64 writingAt = -1; // the offset in the block of the part being written
    const auto finishWriting = [&] {
        writingAt = -1;
        if (writing.valid())
            writing.get(); // throws the write's error
    };
    for (int bottom = int(height); bottom > 0;) {
        const int rows = std::min(bandRows, bottom);
        const int top = bottom - rows;
        const QImage band = bands(top, rows);
        if (band.isNull()) {
            if (writing.valid())
                writing.wait();
            return false;
        }
        const QImage rgb = rgb32BandForWriting(path, band, int(width), rows);
        for (int first = 0; first < rows; first += partRows) {
            const int count = std::min(partRows, rows - first);
            char* part = block + first * stride;
            if (writingAt == first * stride)
                finishWriting();
            for (int i = first; i < first + count; ++i) {
                const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(rows - 1 - i));
                uchar* row = reinterpret_cast<uchar*>(block) + i * stride;
                toBgr24(src, row, width);
                std::memset(row + width * 3, 0, size_t(padding));
            }
            finishWriting();
            const qint64 bytes = count * stride;
            try {
                writing = std::async(
                    std::launch::async, [&writeAll, part, bytes] { writeAll(part, bytes); });
                writingAt = first * stride;
            } catch (const std::system_error&) {
                writeAll(part, bytes); // no thread to spare
            }
        }
        bottom = top;
    }
    finishWriting();
    if (!file.commit())
        throw fail(file.errorString());
    return true;
}

} // namespace mensorix
