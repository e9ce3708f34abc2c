#pragma once

#include "tracing/wand.h"

namespace mensorix {

// How the wand and the edge-following scissors trace, as the bar above the
// picture sets it.
struct TracingOptions {
    // Raw units of the picture: 0-255 for 8-bit and RGB pictures, the
    // samples' own for 16-bit ones.
    double tolerance = 0;
    WandMode mode = WandMode::Legacy;
    // Smooths each traced outline before it becomes a measurement.
    bool smooth = false;

    bool operator==(const TracingOptions&) const = default;
};

} // namespace mensorix
