#pragma once

#include "files/tiffcalibration.h"
#include "output/measuredimage.h"
#include "render/canvas.h"
#include "render/renderinputs.h"

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

namespace mensorix {

class MeasurementTable;
class NumberTexts;

// Asked before each band with the bands written so far and their number; false
// cancels the save.
using SaveProgress = std::function<bool(int done, int total)>;

// Rows of about 8 MiB of 32-bit pixels at this display width, at least one.
int measuredImageBandRows(int displayWidth);

// Writes the measured image at the zoom, to the byte as the whole display
// bitmap of a composition pass that starts from `start` would be written (BMP
// 24-bit, pixel for pixel; JPEG baseline colour at quality 90; TIFF 8-bit RGB,
// LZW), without a bitmap of the whole size: band by band, each drawn by a region pass of its own
// and streamed into the writer, so that the source and about two bands are all
// it holds. Recomputes the table first. The caller's drawing state and pictures
// are left as they were, so saving disturbs no redraw. bandRows 0 takes
// measuredImageBandRows. Returns the written path, or an empty string when
// progress cancelled: then no file is left and an existing one is unchanged.
// A TIFF carries pixelSize, the size of a pixel of the saved picture.
// Errors of the file (FileError), of drawing (ConversionError,
// FloatingPointError) and of memory are thrown, and leave no file either.
QString saveMeasuredImageInBands(const QImage& source, MeasurementTable& table,
    const NumberTexts& numbers, const RenderInputs& inputs, const CanvasState& start,
    const QString& chosenName, ImageFileType type, const SaveProgress& progress, int bandRows = 0,
    const std::optional<FilePixelSize>& pixelSize = std::nullopt);

} // namespace mensorix
