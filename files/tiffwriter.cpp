#include "files/tiffwriter.h"

#include "files/imagefile.h"
#include "files/savefile.h"
#include "files/tiffio.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace mensorix {

namespace {

struct WriteErrors {
    QString first;
};

int keepWriteError(TIFF*, void* userData, const char*, const char* format, va_list arguments)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    auto* errors = static_cast<WriteErrors*>(userData);
    if (errors->first.isEmpty())
        errors->first = QString::fromLocal8Bit(text);
    return 1;
}

int dropWriteWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

// The description names units in ASCII, as ImageJ writes them; other
// characters as the Java escapes ImageJ reads.
QByteArray descriptionUnit(const QString& unit)
{
    if (normalizedLengthUnit(unit) == QStringLiteral("\u00B5m"))
        return QByteArrayLiteral("um");
    QByteArray text;
    for (const QChar c : unit) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'\\')
            text.append(char(c.unicode()));
        else
            text.append(
                QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toLatin1());
    }
    return text;
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

} // namespace

void writeTiffFile(const QString& path, const QImage& image,
    const std::optional<FilePixelSize>& pixelSize, TiffCompression compression, ExistingLink link)
{
    const QImage rgb = rgb32ForWriting(path, image);
    writeTiffBands(
        path, rgb.size(), std::max(1, rgb.height()), bandsOf(rgb), pixelSize, compression, link);
}

bool writeTiffBands(const QString& path, QSize size, int bandRows, const PictureBands& bands,
    const std::optional<FilePixelSize>& pixelSize, TiffCompression compression, ExistingLink link)
{
    const auto fail = [&path](const QString& reason) { return imageWriteError(path, reason); };
    if (size.isEmpty())
        throw fail(QCoreApplication::translate("ImageFile", "Es ist kein Bild vorhanden."));
    const qint64 width = size.width();
    const qint64 height = size.height();

    // Unbuffered (see openForSaving): buffered, the library's last writes failed
    // unseen on a full disk, and a file without its header was committed.
    QSaveFile file(path);
    if (const QString reason = openForSaving(file, link); !reason.isEmpty())
        throw fail(reason);
    WriteErrors errors;
    // The system's reason when a write failed, else the library's.
    const auto failure = [&] {
        return fail(file.error() != QFileDevice::NoError || errors.first.isEmpty()
                ? file.errorString()
                : errors.first);
    };
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, keepWriteError, &errors);
    TIFFOpenOptionsSetWarningHandlerExtR(options, dropWriteWarning, nullptr);
    // Offsets of classic TIFF end at 4 GiB; larger pictures need BigTIFF.
    const bool big = width * height * 3 > (qint64(1) << 32) - (qint64(64) << 20);
    std::unique_ptr<TIFF, TiffCloser> tiff(TIFFClientOpenExt("Messbild", big ? "w8" : "w", &file,
        tiffio::readDevice, tiffio::writeDevice, tiffio::seekDevice, tiffio::closeNothing,
        tiffio::deviceSize, tiffio::mapNothing, tiffio::unmapNothing, options));
    TIFFOpenOptionsFree(options);
    if (!tiff)
        throw failure();
    TIFF* t = tiff.get();
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    if (compression == TiffCompression::Lzw) {
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    } else {
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    }
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
    TIFFSetField(t, TIFFTAG_SOFTWARE, "Mensorix");
    QByteArray description;
    if (pixelSize && pixelSize->size > 0 && !pixelSize->unit.isEmpty()) {
        const bool micrometres = normalizedLengthUnit(pixelSize->unit) == QStringLiteral("\u00B5m");
        // Pixels per centimetre, or per the unit itself.
        const double perUnit = micrometres ? 1e4 / pixelSize->size : 1.0 / pixelSize->size;
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, micrometres ? RESUNIT_CENTIMETER : RESUNIT_NONE);
        TIFFSetField(t, TIFFTAG_XRESOLUTION, perUnit);
        TIFFSetField(t, TIFFTAG_YRESOLUTION, perUnit);
        description = "ImageJ=\nunit=" + descriptionUnit(pixelSize->unit) + '\n';
        TIFFSetField(t, TIFFTAG_IMAGEDESCRIPTION, description.constData());
    }

    bandRows = int(std::clamp<qint64>(bandRows, 1, height));
    std::vector<uchar> row(size_t(width) * 3);
    for (int top = 0; top < height; top += bandRows) {
        const int rows = int(std::min<qint64>(bandRows, height - top));
        const QImage band = bands(top, rows);
        if (band.isNull())
            return false; // the unfinished file is discarded with the QSaveFile
        const QImage rgb = rgb32BandForWriting(path, band, int(width), rows);
        for (int y = 0; y < rows; ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (qint64 x = 0; x < width; ++x) {
                row[size_t(x) * 3] = uchar(qRed(src[x]));
                row[size_t(x) * 3 + 1] = uchar(qGreen(src[x]));
                row[size_t(x) * 3 + 2] = uchar(qBlue(src[x]));
            }
            if (TIFFWriteScanline(t, row.data(), uint32_t(top + y), 0) < 0)
                throw failure();
        }
    }
    if (!TIFFFlush(t))
        throw failure();
    tiff.reset();
    if (!errors.first.isEmpty() || file.error() != QFileDevice::NoError)
        throw failure();
    if (!file.commit())
        throw fail(file.errorString());
    return true;
}

} // namespace mensorix
