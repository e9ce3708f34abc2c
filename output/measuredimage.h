#pragma once

#include <QImage>
#include <QString>

namespace mensorix {

// The two filters of the save dialog, "Bitmap|*.bmp|JPG|*.jpg", in that order.
enum class ImageFileType { Bitmap, Jpeg };

// The quality of a saved JPEG.
constexpr int measuredImageJpegQuality = 90;

// The chosen name with the type's extension always appended, also when the name
// already carries one: "probe.jpg" as JPEG is "probe.jpg.jpg".
QString measuredImagePath(const QString& chosenName, ImageFileType type);

// Writes the display bitmap as it stands: BMP 24-bit, pixel for pixel; JPEG
// baseline colour at quality 90. Returns the written path. Throws FileError
// naming the file; an existing file of that name is then left as it was.
QString saveMeasuredImage(const QImage& display, const QString& chosenName, ImageFileType type);

} // namespace mensorix
