#pragma once

#include <QColor>
#include <QRect>
#include <optional>

namespace mensorix {

class Session;

// The table's current row is the marked row: it stands out in its own colour
// and the delete button removes its measurement. The window calls markRow from
// its current-row notification, which also reports the program's own changes.
void markRow(Session& session, int row, const QColor& markColor);

// Removes the whole measurement that the marked row belongs to and closes the
// gap: a measurement left in part would hand its other rows to the one above.
// Does nothing before any row has been marked and while the reference row is
// marked. A marked open row discards the measurement being made, if any. On
// the image tab the last measurement row then becomes current, so that
// repeated presses remove the measurements from the end. Returns true when the
// table changed and the picture must be redrawn.
bool deleteMarkedMeasurement(Session& session, bool imageTabActive);

// Removes the whole measurement that row belongs to and closes the gap, as
// deleteMarkedMeasurement does, leaving the current row where the shrinking
// table puts it. False for the reference's row and rows beyond the table.
bool removeMeasurement(Session& session, int row);

// Where the measurement that Delete would remove lies on the display bitmap,
// widened by a margin so that a frame around it leaves it readable; none
// while no measurement is marked or its points are no numbers.
std::optional<QRect> markedMeasurementFrame(const Session& session);

// Discards the measurement being made (Escape), as the delete button does
// with the open row marked, and ends every open segment, area or outline.
// Returns true when there was one.
bool discardHalfMadeMeasurement(Session& session, bool imageTabActive);

} // namespace mensorix
