#include "files/qtimageformats.h"

#include "files/imagefile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace mensorix {

namespace {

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

// One 256-entry table per picture: value v of the 16-bit range goes to
// round((v - low) * 255 / (high - low)).
struct Stretch {
    quint16 low = 0;
    quint16 high = 65535;
    uchar operator()(quint16 value) const
    {
        if (high == low)
            return uchar(value >> 8);
        return uchar(std::lround((value - low) * 255.0 / (high - low)));
    }
};

QImage stretchGrey(const QImage& grey)
{
    Stretch stretch { 65535, 0 };
    for (int y = 0; y < grey.height(); ++y) {
        const auto* line = reinterpret_cast<const quint16*>(grey.constScanLine(y));
        const auto [low, high] = std::minmax_element(line, line + grey.width());
        stretch.low = std::min(stretch.low, *low);
        stretch.high = std::max(stretch.high, *high);
    }
    QImage result(grey.size(), QImage::Format_RGB32);
    for (int y = 0; y < grey.height(); ++y) {
        const auto* in = reinterpret_cast<const quint16*>(grey.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const uchar v = stretch(in[x]);
            out[x] = qRgb(v, v, v);
        }
    }
    return result;
}

// Colour shares one range over its three channels, so that hues stay.
QImage stretchColour(const QImage& deep)
{
    const QImage rgb = deep.convertToFormat(QImage::Format_RGBX64);
    Stretch stretch { 65535, 0 };
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgba64*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            for (quint16 c : { line[x].red(), line[x].green(), line[x].blue() }) {
                stretch.low = std::min(stretch.low, c);
                stretch.high = std::max(stretch.high, c);
            }
    }
    QImage result(rgb.size(), QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgba64*>(rgb.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            out[x] = qRgb(stretch(in[x].red()), stretch(in[x].green()), stretch(in[x].blue()));
    }
    return result;
}

} // namespace

// The plugin that the file name asks for; empty for none.
QByteArray formatOfName(const QString& path)
{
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

QImage toRgb32Stretched(const QImage& image)
{
    if (image.format() == QImage::Format_Grayscale16)
        return stretchGrey(image);
    if (isDeepFormat(image.format()))
        return stretchColour(image);
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage readQtImageFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        throw imageOpenError(
            path, QCoreApplication::translate("ImageFile", "Die Datei existiert nicht."));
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
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw imageOpenError(path,
            QCoreApplication::translate("ImageFile",
                "Die Bilddaten sind beschädigt oder in einer nicht unterstützten Form (%1).")
                .arg(reader.errorString()));
    QImage result = toRgb32Stretched(image);
    if (result.isNull())
        throw imageOpenError(path,
            QCoreApplication::translate("ImageFile", "Zu wenig Arbeitsspeicher für das Bild."));
    return result;
}

} // namespace mensorix
