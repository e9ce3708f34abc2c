#pragma once

#include "recognition/barfinder.h"
#include "recognition/scalelabel.h"

#include <QImage>
#include <QRect>
#include <vector>

namespace mensorix {

// A line of marks beside a bar that may be its label.
struct LabelPlace {
    // In picture pixels.
    QRect box;
    // How far it lies from the bar, in pixels; the label is the nearest.
    double distance = 0;
    // The line's marks dark on white, grown so that its letters are about
    // 40 pixels high, for the recogniser.
    QImage forReading;
    LabelShape shape;
    // When a letter has run into the picture, how many marks the line has:
    // a reading is then only trusted when it has as many characters, not
    // one fewer for a digit taken for a smudge. 0 otherwise.
    int marksToRead = 0;
};

// Which pixels count as the label's ink: those close to the bar's colour, or
// (Pale) also those halfway to the background, since the thin strokes of small
// letters come out paler than the bar but reach texture of the picture as well.
enum class Ink { Close, Pale };

// The lines of marks of the bar's colour above, below, left or right of it,
// the nearest first. The bar itself and the end ticks joined to it are no label.
std::vector<LabelPlace> labelPlaces(
    const QImage& picture, const BarCandidate& bar, Ink ink = Ink::Close);

} // namespace mensorix
