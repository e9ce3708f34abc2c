#include "output/measuredimage.h"

namespace mensorix {

namespace {

bool hasExtension(const QString& name, ImageFileType type)
{
    if (type == ImageFileType::Bitmap)
        return name.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive);
    if (type == ImageFileType::Tiff)
        return name.endsWith(QStringLiteral(".tif"), Qt::CaseInsensitive)
            || name.endsWith(QStringLiteral(".tiff"), Qt::CaseInsensitive);
    return name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive)
        || name.endsWith(QStringLiteral(".jpeg"), Qt::CaseInsensitive);
}

} // namespace

QString measuredImagePath(const QString& chosenName, ImageFileType type)
{
    if (hasExtension(chosenName, type))
        return chosenName;
    switch (type) {
    case ImageFileType::Bitmap:
        return chosenName + QStringLiteral(".bmp");
    case ImageFileType::Jpeg:
        return chosenName + QStringLiteral(".jpg");
    case ImageFileType::Tiff:
        break;
    }
    return chosenName + QStringLiteral(".tif");
}

ImageFileType measuredImageType(const QString& chosenName, ImageFileType filter)
{
    for (const ImageFileType type :
        { ImageFileType::Bitmap, ImageFileType::Jpeg, ImageFileType::Tiff }) {
        if (hasExtension(chosenName, type))
            return type;
    }
    return filter;
}

} // namespace mensorix
