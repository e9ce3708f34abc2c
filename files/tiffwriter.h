#pragma once

#include "files/picturebands.h"
#include "files/savefile.h"
#include "files/tiffcalibration.h"

#include <QImage>
#include <QString>
#include <optional>

namespace mensorix {

enum class TiffCompression { None, Lzw };

// Writes an 8-bit RGB TIFF with the pixel size, so that ImageJ, Bio-Formats
// and this program read it alike: µm as pixels per centimetre (ResolutionUnit
// centimetre) with an ImageJ description "unit=um"; any other unit as pixels per
// that unit without a resolution unit, the description naming it. Without a
// pixel size no resolution at all: a default of 72 or 96 dpi would be read as
// one. The file is replaced whole or not at all; throws FileError naming the file.
void writeTiffFile(const QString& path, const QImage& image,
    const std::optional<FilePixelSize>& pixelSize, TiffCompression compression,
    ExistingLink link = ExistingLink::Follow);
// The same file from a picture of `size` given in bands of `bandRows` rows, asked
// for from the top downwards, each row once. Returns false when the source
// cancelled: then no file is left behind and an existing one is unchanged.
bool writeTiffBands(const QString& path, QSize size, int bandRows, const PictureBands& bands,
    const std::optional<FilePixelSize>& pixelSize, TiffCompression compression,
    ExistingLink link = ExistingLink::Follow);

} // namespace mensorix
