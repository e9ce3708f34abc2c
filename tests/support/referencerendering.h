#pragma once

#include "files/tiffcalibration.h"
#include "output/measuredimage.h"
#include "render/composition.h"

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

namespace mensorix {

class MeasurementTable;
class NumberTexts;

// The measured image drawn whole, the plain way: the source scaled into a
// bitmap of the display size, then the scale bar and every measurement of
// the table, row by row, with nothing passed over and nothing kept from
// earlier passes. The region passes and the saving in bands are compared
// with it. handOver receives the plain scaled image first, then, when the
// table holds measurement rows, the annotated one (display.image). A null
// source does nothing. Errors of the table's recompute come before any
// hand-over; errors while drawing come after the first one. The drawing state
// in display.state carries over to the next pass.
void composeMeasuredImage(const QImage& source, DisplayBitmap& display, MeasurementTable& table,
    const NumberTexts& numbers, const RenderInputs& inputs,
    const std::function<void(const QImage&)>& handOver);

// Writes the display bitmap as it stands: BMP 24-bit, pixel for pixel; JPEG
// baseline colour at quality 90; TIFF 8-bit RGB, LZW, with the pixel size of
// the saved picture when it is calibrated. Returns the written path. Throws
// FileError naming the file; an existing file of that name is then left as it
// was. The saving in bands writes the same bytes.
QString saveMeasuredImage(const QImage& display, const QString& chosenName, ImageFileType type,
    const std::optional<FilePixelSize>& pixelSize = std::nullopt);

} // namespace mensorix
