#pragma once

namespace mensorix {

// How the wand joins pixels into one object, by ImageJ's names: "4er-Nachbarschaft"
// (edge neighbours only), "8er-Nachbarschaft" (corner neighbours too) and "Legacy",
// the wand of ImageJ 1.42p and before: at tolerance 0 it traces 4-connected unless
// the clicked pixel lies on a line about one pixel wide, and it keeps whatever
// outline it meets first, even an inner hole's; at a tolerance above 0 it is the
// 8-connected wand.
enum class WandMode { FourConnected, EightConnected, Legacy };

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
