#pragma once

#include <QColor>

namespace mensorix {

class Session;

// The table's current row is the marked row: it stands out in its own colour
// and the delete button removes it. The window calls markRow from its
// current-row notification, which also reports the program's own changes.
void markRow(Session& session, int row, const QColor& markColor);

// Removes the marked row and closes the gap below it. Does nothing before any
// row has been marked and while the reference row is marked. On the image tab
// the last measurement row then becomes current, so that repeated presses
// remove the measurements from the end. Returns true when the table changed
// and the picture must be redrawn.
bool deleteMarkedRow(Session& session, bool imageTabActive);

} // namespace mensorix
