#include "files/rawsamples.h"

#include "files/imagefile.h"
#include "files/picturememory.h"
#include "files/qtimageformats.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

namespace mensorix {

namespace {

bool isGrey(const QImage& image)
{
    return image.format() == QImage::Format_Grayscale8
        || (image.format() == QImage::Format_Indexed8 && image.isGrayscale());
}

} // namespace

QImage readRawSamples(const QString& path)
{
    if (!isQtReadImageName(path))
        return readImageFile(path);
    if (!QFileInfo::exists(path))
        throw imageOpenError(
            path, QCoreApplication::translate("ImageFile", "Die Datei existiert nicht."));
    requireRegularPicture(path);
    QImageReader::setAllocationLimit(0);
    // As the picture is opened: the name decides the format, the orientation
    // tag is not followed.
    const QString suffix = QFileInfo(path).suffix().toLower();
    QImageReader reader(path,
        suffix == QLatin1String("png") ? QByteArrayLiteral("png") : QByteArrayLiteral("tiff"));
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.isValid())
        checkDecodedSize(path, size.width(), size.height());
    QImage image;
    if (size.isValid())
        image = allocatePicture(size, reader.imageFormat());
    if (!reader.read(&image) || image.isNull())
        throw imageOpenError(path,
            QCoreApplication::translate("ImageFile",
                "Die Bilddaten sind beschädigt oder in einer nicht unterstützten Form (%1).")
                .arg(reader.errorString()));
    QImage samples;
    if (image.format() == QImage::Format_Grayscale16)
        samples = image;
    else if (isGrey(image))
        samples = image.convertToFormat(QImage::Format_Grayscale8);
    else
        samples = toRgb32Stretched(image);
    if (samples.isNull())
        throw imageOpenError(path,
            QCoreApplication::translate("ImageFile", "Zu wenig Arbeitsspeicher für das Bild."));
    return samples;
}

} // namespace mensorix
