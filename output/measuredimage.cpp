#include "output/measuredimage.h"

#include "files/imagefile.h"
#include "files/jpegcodec.h"

namespace mensorix {

QString measuredImagePath(const QString& chosenName, ImageFileType type)
{
    return chosenName
        + (type == ImageFileType::Bitmap ? QStringLiteral(".bmp") : QStringLiteral(".jpg"));
}

QString saveMeasuredImage(const QImage& display, const QString& chosenName, ImageFileType type)
{
    const QString path = measuredImagePath(chosenName, type);
    if (type == ImageFileType::Bitmap)
        writeBmpFile(path, display);
    else
        encodeJpeg(path, display, measuredImageJpegQuality); // converts to its 24-bit input itself
    return path;
}

} // namespace mensorix
