#include "files/picturepixels.h"

#include "files/measurementfile.h"
#include "model/arithmetic.h"
#include "model/errors.h"
#include "model/kinds/kindtype.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"

#include <algorithm>

namespace mensorix {

namespace {

// A text label's X2 holds its text, not a coordinate.
bool isCoordinate(const std::array<QString, 7>& row, int column)
{
    return column >= X1 && column <= Y2 && !(column == X2 && kindType(row[Kind]).textInX2());
}

QString scaled(const QString& cell, double factor)
{
    if (cell.isEmpty())
        return cell;
    int value = 0;
    try {
        value = NumberTexts::toInt(cell);
    } catch (const ConversionError&) {
        return cell; // fails where the table is read, as it would have before
    }
    const double limit = kMeasurementFileCoordinateLimit;
    return NumberTexts::integer(int(std::clamp(roundHalfEven(value * factor), -limit, limit)));
}

} // namespace

MeasurementState inPicturePixels(
    const MeasurementState& state, int pictureWidth, const NumberTexts& numbers)
{
    if (state.referenceWidth <= 0 || pictureWidth <= 0 || state.referenceWidth == pictureWidth)
        return state;
    MeasurementState converted = state;
    converted.referenceWidth = pictureWidth;
    const double factor = double(pictureWidth) / state.referenceWidth;
    for (auto& row : converted.rows) {
        for (int column = X1; column <= Y2; ++column) {
            if (isCoordinate(row, column))
                row[column] = scaled(row[column], factor);
        }
    }

    // The pixel lengths of the reference, the segments and the areas follow
    // the new points, as the next redraw would write them.
    MeasurementTable table;
    table.setRows(std::max<int>(MeasurementTable::MinimumRows, int(converted.rows.size()) + 1));
    for (int i = 0; i < converted.rows.size(); ++i) {
        for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
            table.setCell(column, i + 1, converted.rows[i][column]);
    }
    try {
        table.recompute(numbers);
    } catch (const Error&) {
        return converted; // the redraw reports the cell it cannot read
    }
    for (int i = 0; i < converted.rows.size(); ++i) {
        for (const int column : { Distance, RealLength })
            converted.rows[i][column] = table.cell(column, i + 1);
    }
    return converted;
}

} // namespace mensorix
