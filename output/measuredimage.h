#pragma once

#include "files/tiffcalibration.h"

#include <QImage>
#include <QString>
#include <optional>

namespace mensorix {

// The filters of the save dialog, "Bitmap|*.bmp|JPG|*.jpg", in that order, and
// TIFF, which carries the pixel size.
enum class ImageFileType { Bitmap, Jpeg, Tiff };

// The quality of a saved JPEG.
constexpr int measuredImageJpegQuality = 90;

// The chosen name with the type's extension appended unless it already ends
// with it, in any case: "probe.JPG" as JPEG stays "probe.JPG".
QString measuredImagePath(const QString& chosenName, ImageFileType type);
// A typed extension decides the type over the dialog's filter: "x.jpg" typed
// with the bitmap filter is a JPEG.
ImageFileType measuredImageType(const QString& chosenName, ImageFileType filter);

// Writes the display bitmap as it stands: BMP 24-bit, pixel for pixel; JPEG
// baseline colour at quality 90; TIFF 8-bit RGB, LZW, with the pixel size of
// the saved picture when it is calibrated. Returns the written path. Throws
// FileError naming the file; an existing file of that name is then left as it was.
QString saveMeasuredImage(const QImage& display, const QString& chosenName, ImageFileType type,
    const std::optional<FilePixelSize>& pixelSize = std::nullopt);

} // namespace mensorix
