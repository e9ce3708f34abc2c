#pragma once

#include <QString>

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

} // namespace mensorix
