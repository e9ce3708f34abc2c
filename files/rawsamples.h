#pragma once

#include <QImage>
#include <QString>

namespace mensorix {

// A picture file's samples for measuring, beside the 8-bit picture that is
// shown: 16-bit grey PNG and TIFF keep their raw values
// (QImage::Format_Grayscale16), 8-bit grey ones theirs
// (QImage::Format_Grayscale8); colour pictures, JPEG and BMP come as the
// opened picture (QImage::Format_RGB32). Throws the opening errors of
// readImageFile.
QImage readRawSamples(const QString& path);

} // namespace mensorix
