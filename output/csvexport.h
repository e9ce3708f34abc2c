#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <vector>

namespace mensorix {

class MeasurementTable;
class NumberTexts;

// One measurement as a spreadsheet gets it. Every field is the text the file
// holds; numbers keep the table's decimal separator.
struct ExportedMeasurement {
    // 0 for the reference, then 1, 2, ... for the measurements in table order,
    // as users count them below the reference.
    int number = 0;
    QString kind;
    // The length, the total length of a chain, the area or the angle; empty
    // for arrows and text labels. In pixels while there is no calibration.
    QString value;
    // The current unit, its square for areas, "°" for angles, "px" or "px²"
    // while there is no calibration.
    QString unit;
    // The same measure in pixels of the opened picture (pixels² for areas),
    // whatever the zoom it was measured at; empty where it has none: angles,
    // arrows and text labels.
    QString pixelValue;
    // "(x1|y1) (x2|y2) ..." in pixels of the opened picture.
    QString points;
    // A text label's text, its line breaks kept.
    QString text; // The measurement's class; empty for "Ohne Klasse".
    QString className;
};

// One entry per measurement, not per row: the reference once it has its end
// point, then every group below it. A segment, an arrow or an angle still
// waiting for its last point is left out; a chain counts the segments that
// have their end point. The values come from the points and the reference's
// points and real length, unrounded, written with 10 significant digits;
// throws ConversionError for such a point or real length that is no number.
std::vector<ExportedMeasurement> exportedMeasurements(
    const MeasurementTable& table, const QString& unit, const NumberTexts& numbers);

// What a spreadsheet of the user's locale splits fields at: a semicolon where
// the comma is the decimal separator, a comma otherwise.
QChar csvSeparator(const NumberTexts& numbers);
// Quoted, with its quotes doubled, when it holds the separator, a quote or a
// line break.
QString csvField(const QString& text, QChar separator);

// UTF-8 with a byte-order mark, a header line with the column names, one line
// per exported measurement, CR LF after every line.
QByteArray measurementsCsv(
    const MeasurementTable& table, const QString& unit, const NumberTexts& numbers);

// The chosen name with ".csv" appended unless it already ends so.
QString csvFilePath(const QString& chosenName);

} // namespace mensorix
