/*
 * Settles the name and type of a picture file and writes it, with hasExtension as the shared test.
 * When a typed extension is to decide, measuredImageType has to run before the path is built:
 * "x.jpg" passed on as Bitmap would become "x.jpg.bmp".
 */
#include "output/measuredimage.h"

#include "files/imagefile.h"
#include "files/jpegcodec.h"

namespace mensorix {

namespace {

bool hasExtension(const QString& name, ImageFileType type)
{
    if (type == ImageFileType::Bitmap)
        return name.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive);
    // Both spellings count as JPEG, so "x.jpeg" gets no second extension.
    return name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive)
        || name.endsWith(QStringLiteral(".jpeg"), Qt::CaseInsensitive);
}

} // namespace

QString measuredImagePath(const QString& chosenName, ImageFileType type)
{
    if (hasExtension(chosenName, type))
        return chosenName;
    return chosenName
        + (type == ImageFileType::Bitmap ? QStringLiteral(".bmp") : QStringLiteral(".jpg"));
}

ImageFileType measuredImageType(const QString& chosenName, ImageFileType filter)
{
    for (const ImageFileType type : { ImageFileType::Bitmap, ImageFileType::Jpeg }) {
        if (hasExtension(chosenName, type))
            return type;
    }
    return filter;
}

QString saveMeasuredImage(const QImage& display, const QString& chosenName, ImageFileType type)
{
    const QString path = measuredImagePath(chosenName, type);
    if (type == ImageFileType::Bitmap)
        writeBmpFile(path, display);
    else
        encodeJpeg(path, display, measuredImageJpegQuality); // converts to its 24-bit input itself
    // The path can differ from chosenName by the added extension, so callers should go on with
    // this one.
    return path;
}

} // namespace mensorix
