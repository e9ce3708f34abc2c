#pragma once

#include "render/composition.h"

#include <QImage>
#include <functional>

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

} // namespace mensorix
