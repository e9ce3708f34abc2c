#pragma once

#include "files/picturebands.h"
#include "files/savefile.h"

#include <QImage>
#include <QString>
#include <cstddef>
#include <functional>

namespace mensorix {

class PictureBuffers;

// JPEG through libjpeg(-turbo) directly, so that a damaged file is an error
// instead of a half-grey picture, and the pixels go straight into the QImage.

// Decodes the whole file at full size into QImage::Format_RGB32: colour, grayscale
// and CMYK/YCCK sources, baseline, progressive and arithmetic-coded. The EXIF
// orientation is ignored: measurements are made in the pixels as stored.
// Throws FileError naming the file and the reason (libjpeg's message, or too large
// for the memory); a truncated or corrupt file is such an error. The pixels go
// into memory of buffers when given.
QImage decodeJpeg(const QString& path, PictureBuffers* buffers = nullptr);
// The same over bytes already in memory; path only names the picture in messages.
QImage decodeJpegData(
    const uchar* data, std::size_t size, const QString& path, PictureBuffers* buffers = nullptr);
// The size the file's header states, read without decoding; invalid for
// anything but a regular file with a readable header.
QSize jpegFileSize(const QString& path);
// Told, from the top down, that the rows [first, first + count) of the picture
// being decoded are final, so that they may be used while the rest decodes.
// Must not throw.
using DecodedRows = std::function<void(const QImage& picture, int first, int count)>;
// decodeJpeg telling each band of rows as it is decoded.
QImage decodeJpeg(const QString& path, PictureBuffers* buffers, const DecodedRows& decoded);

// Writes a baseline colour JPEG with the library's defaults otherwise. The file is
// replaced whole or not at all; throws FileError naming the file and the reason.
void encodeJpeg(const QString& path, const QImage& image, int quality = 90,
    ExistingLink link = ExistingLink::Follow);
// The same file from a picture of `size` given in bands of `bandRows` rows, asked
// for from the top downwards (the bottom band may be shorter), each row once.
// Holds one band of converted rows at a time. Returns false when the source
// cancelled: then no file is left behind and an existing one is unchanged.
bool encodeJpegBands(const QString& path, QSize size, int quality, int bandRows,
    const PictureBands& bands, ExistingLink link = ExistingLink::Follow);

} // namespace mensorix
