#pragma once

#include <QString>

namespace mensorix {

class MeasurementTable;
class NumberTexts;

// What a cell typed by the user holds once taken: coordinates are whole
// numbers; lengths and an angle take a point or a comma and keep the user's
// separator; a text label's text and empty cells are taken as typed. Throws
// ConversionError naming the cell for text that is no number where one
// belongs, so that it is refused instead of failing every later redraw.
QString typedCellText(const MeasurementTable& table, int column, int row, const QString& typed,
    const NumberTexts& numbers);

} // namespace mensorix
