#pragma once

#include "model/measurementstate.h"

namespace mensorix {

class NumberTexts;

// Measurement and recovery files of earlier versions count their points in
// display pixels of the zoom the reference was made at; the table counts
// picture pixels. A state whose reference width is not the picture's width
// comes back with every point scaled by width / reference width and rounded,
// clamped to what a measurement file takes, and with columns 5 and 6
// recomputed from the new points; the reference keeps its real length. Any
// other state comes back as it is.
MeasurementState inPicturePixels(
    const MeasurementState& state, int pictureWidth, const NumberTexts& numbers);

} // namespace mensorix
