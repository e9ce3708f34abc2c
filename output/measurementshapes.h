#pragma once

#include <QPoint>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace mensorix {

class MeasurementTable;
class NumberTexts;
struct Measurement;

// One measurement read from the table for the exports that need its geometry
// (statistics, ImageJ selections, GeoJSON): the one place that turns groups of
// rows into shapes, so that those exports read the table alike.
struct MeasurementShape {
    // 0 for the reference, then 1, 2, ... as the CSV export counts them.
    int number = 0;
    int firstRow = 0;
    QString kind;
    // Table coordinates: a segment's or an arrow's two ends, a chain's start
    // and every end, an area's vertices, an angle's start, vertex and end, a
    // text label's top left.
    std::vector<QPoint> points;
    QString text;
    // The length, the chain's total, the area or the angle, calibrated once
    // the reference is; none for arrows and text labels. Unrounded: computed
    // from the points and the reference, not from the table's hundredths.
    std::optional<double> value;
    // The unit of the value: the current unit (squared for areas), "px" or
    // "px²" without a calibration, "°" for angles.
    QString unit;
    // The reference's real length as column 6 holds it.
    QString realLength;
    // The measurement's class; empty for "Ohne Klasse".
    QString className;
};

// The same measurements as the CSV export, in the same order. Throws
// ConversionError for a coordinate or value that is not a number.
std::vector<MeasurementShape> measurementShapes(
    const MeasurementTable& table, const QString& unit, const NumberTexts& numbers);

// Reads the shapes one by one, for callers that keep what they read before
// and read again only what changed. Valid while the table does not change.
class MeasurementShapeReader {
public:
    // Throws ConversionError for a reference point or real length that is no number.
    MeasurementShapeReader(
        const MeasurementTable& table, const QString& unit, const NumberTexts& numbers);
    ~MeasurementShapeReader();

    // Row 1's reference, once it has its end point.
    std::optional<MeasurementShape> reference() const;
    // A group below the reference with the number it gets, or none when it is
    // left out (incomplete, or no kind of shape). Throws ConversionError.
    std::optional<MeasurementShape> group(const Measurement& measurement, int number) const;
    // Whether measurementShapes counts the group: neither the reference nor of no kind.
    static bool countsAsGroup(const Measurement& measurement);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// "0003-Strecke": the number and a short name of the kind.
QString shapeName(const MeasurementShape& shape);

} // namespace mensorix
