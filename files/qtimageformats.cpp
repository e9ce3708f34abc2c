#include "files/qtimageformats.h"

#include "files/imagefile.h"
#include "files/picturememory.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mensorix {

namespace {

// A format missing from this list gets the plain conversion, without a stretch.
bool isDeepFormat(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Grayscale16:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_RGBX16FPx4:
    case QImage::Format_RGBA16FPx4:
    case QImage::Format_RGBA16FPx4_Premultiplied:
    case QImage::Format_RGBX32FPx4:
    case QImage::Format_RGBA32FPx4:
    case QImage::Format_RGBA32FPx4_Premultiplied:
        return true;
    default:
        return false;
    }
}

// round((v - low) * 255 / (high - low)) for every value v of the picture's
// range [low, high], computed once a picture instead of once a sample; a
// picture of one value keeps its top 8 bits. Values outside the range do not
// occur and map to 0.
std::vector<uchar> stretchTable(quint16 low, quint16 high)
{
    std::vector<uchar> table(65536, 0);
    if (low > high)
        return table;
    for (int v = low; v <= high; ++v) {
        table[v]
            = high == low ? uchar(v >> 8) : uchar(std::lround((v - low) * 255.0 / (high - low)));
    }
    return table;
}

// Widens [low, high] to the samples' values.
void widenRange(const quint16* samples, int count, quint16& low, quint16& high)
{
    int x = 0;
#if defined(__SSE2__)
    // Eight at a time; SSE2 compares signed words, so the sign bit is flipped.
    const __m128i flip = _mm_set1_epi16(short(0x8000));
    __m128i lows = _mm_set1_epi16(short(low ^ 0x8000));
    __m128i highs = _mm_set1_epi16(short(high ^ 0x8000));
    for (; x + 8 <= count; x += 8) {
        const __m128i v
            = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + x)), flip);
        lows = _mm_min_epi16(lows, v);
        highs = _mm_max_epi16(highs, v);
    }
    alignas(16) quint16 lanesLow[8], lanesHigh[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanesLow), _mm_xor_si128(lows, flip));
    _mm_store_si128(reinterpret_cast<__m128i*>(lanesHigh), _mm_xor_si128(highs, flip));
    for (int k = 0; k < 8; ++k) {
        low = std::min(low, lanesLow[k]);
        high = std::max(high, lanesHigh[k]);
    }
#endif
    for (; x < count; ++x) {
        low = std::min(low, samples[x]);
        high = std::max(high, samples[x]);
    }
}

QImage stretchGrey(const QImage& grey, PictureBuffers* buffers)
{
    const int width = grey.width();
    const int height = grey.height();
    quint16 low = 65535, high = 0;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const quint16*>(grey.constScanLine(y));
        widenRange(line, width, low, high);
    }
    const std::vector<uchar> bytes = stretchTable(low, high);
    QImage result = buffers ? buffers->take(grey.size(), QImage::Format_RGB32)
                            : allocatePicture(grey.size(), QImage::Format_RGB32);
    if (result.isNull())
        return result;
    const qsizetype inLine = grey.bytesPerLine();
    const qsizetype outLine = result.bytesPerLine();
    const uchar* inBits = grey.constBits();
    uchar* outBits = result.bits();
    // The byte table stays in the cache where one of whole pixels would not.
    const uchar* table = bytes.data();
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const quint16*>(inBits + y * inLine);
        auto* out = reinterpret_cast<QRgb*>(outBits + y * outLine);
        for (int x = 0; x < width; ++x)
            out[x] = 0xFF000000u | QRgb(table[in[x]]) * 0x010101u; // qRgb(v, v, v)
    }
    return result;
}

// Colour shares one range over its three channels, so that hues stay.
QImage stretchColour(const QImage& deep, PictureBuffers* buffers)
{
    const QImage rgb = deep.convertToFormat(QImage::Format_RGBX64);
    if (rgb.isNull())
        return rgb;
    const int width = rgb.width();
    const int height = rgb.height();
    quint16 low = 65535, high = 0;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgba64*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x)
            for (quint16 c : { line[x].red(), line[x].green(), line[x].blue() }) {
                low = std::min(low, c);
                high = std::max(high, c);
            }
    }
    const std::vector<uchar> table = stretchTable(low, high);
    QImage result = buffers ? buffers->take(rgb.size(), QImage::Format_RGB32)
                            : allocatePicture(rgb.size(), QImage::Format_RGB32);
    if (result.isNull())
        return result;
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgba64*>(rgb.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = qRgb(table[in[x].red()], table[in[x].green()], table[in[x].blue()]);
    }
    return result;
}

} // namespace

// The plugin that the file name asks for; empty for none.
QByteArray formatOfName(const QString& path)
{
    // Only the part after the last dot counts, in lower case: "scan.01.TIF" gives "tif", and a
    // name without a dot gives an empty suffix.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return QByteArrayLiteral("png");
    if (suffix == QLatin1String("tif") || suffix == QLatin1String("tiff"))
        return QByteArrayLiteral("tiff");
    return {};
}

bool isQtReadImageName(const QString& path)
{
    return !formatOfName(path).isEmpty();
}

QImage toRgb32Stretched(const QImage& image, PictureBuffers* buffers)
{
    if (image.format() == QImage::Format_Grayscale16)
        return stretchGrey(image, buffers);
    if (isDeepFormat(image.format()))
        return stretchColour(image, buffers);
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage readQtImageFile(const QString& path, PictureBuffers* buffers, QImage* rawGrey)
{
    if (!QFileInfo::exists(path))
        throw imageOpenError(
            path, QCoreApplication::translate("ImageFile", "Die Datei existiert nicht."));
    requireRegularPicture(path);
    // The size is checked against the machine's memory below, not against
    // Qt's fixed allocation limit.
    static std::once_flag noQtLimit;
    std::call_once(noQtLimit, [] { QImageReader::setAllocationLimit(0); });

    // The name decides the format, as for the other formats: a JPEG named
    // .png is refused, not guessed.
    QImageReader reader(path, formatOfName(path));
    reader.setDecideFormatFromContent(false);
    // The orientation tag is not followed, as for the other formats.
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.isValid())
        checkDecodedSize(path, size.width(), size.height());
    // The readers decode into a picture of their size and format given to
    // them, so the pixels go straight into memory of the large kind.
    QImage image;
    if (size.isValid()) {
        const QImage::Format format = reader.imageFormat();
        image = buffers ? buffers->take(size, format) : allocatePicture(size, format);
    }
    if (!reader.read(&image) || image.isNull())
        throw imageOpenError(path,
            QCoreApplication::translate("ImageFile",
                "Die Bilddaten sind beschädigt oder in einer nicht unterstützten Form (%1).")
                .arg(reader.errorString()));
    QImage result = toRgb32Stretched(image, buffers);
    if (result.isNull())
        throw imageOpenError(path,
            QCoreApplication::translate("ImageFile", "Zu wenig Arbeitsspeicher für das Bild."));
    if (rawGrey)
        *rawGrey = image.format() == QImage::Format_Grayscale16 ? std::move(image) : QImage();
    return result;
}

} // namespace mensorix
