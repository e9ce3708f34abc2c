#pragma once

#include <QString>

namespace mensorix {

class Session;

enum class ScaleChoice {
    NewReference, // the user measures a new reference
    StoredScale, // row 1 now holds the stored calibration
    UnknownName, // a listed name without a library entry: row 1 keeps its points
};

// Applies an entry of the scale list to the reference row. An empty entry (no
// selection) counts as measuring a new reference.
ScaleChoice applyScaleEntry(Session& session, const QString& entry, int displayWidth);

} // namespace mensorix
