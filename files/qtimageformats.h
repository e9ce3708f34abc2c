#pragma once

#include <QImage>
#include <QString>

namespace mensorix {

class PictureBuffers;

// Whether a file name asks for a format that Qt's image plugins decode
// (PNG and TIFF), compared without regard to case.
bool isQtReadImageName(const QString& path);

// Decodes a PNG or TIFF (its first page) through QImageReader into
// QImage::Format_RGB32. Pictures of more than 8 bits a channel are mapped
// linearly from their own minimum to their own maximum onto 0..255. Throws the
// opening error when the file is missing, damaged or too large for the memory.
// The pixels go into memory of buffers when given.
// With rawGrey, a 16-bit grey picture's own samples come out there as well
// (QImage::Format_Grayscale16), and it stays null for every other picture.
QImage readQtImageFile(
    const QString& path, PictureBuffers* buffers = nullptr, QImage* rawGrey = nullptr);

// The 8-bit picture of any decoded picture, 16-bit ones stretched from their
// own minimum-maximum range; a picture of one value keeps its top 8 bits.
QImage toRgb32Stretched(const QImage& image, PictureBuffers* buffers = nullptr);

} // namespace mensorix
