#pragma once

#include <QPoint>
#include <optional>
#include <span>

namespace mensorix {

class MeasurementTable;
class NumberTexts;

// The values of the exports and the statistics, computed from the points and
// from the reference's points and real length. The table's columns 5 and 6
// hold hundredths; a value computed from them would be rounded twice.
class ExactValues {
public:
    // Reads the reference of row 1. Throws ConversionError for a point of a
    // complete reference or a real length that is no number.
    ExactValues(const MeasurementTable& table, const NumberTexts& numbers);

    // The reference's length in table pixels, once it has its end point.
    std::optional<double> referencePixels() const { return m_referencePixels; }
    // Its real length, while it calibrates: given, and a pixel length above 0.
    std::optional<double> realLength() const { return calibrated() ? m_realLength : std::nullopt; }
    bool calibrated() const;

    // A length or an area in table pixels in the current unit; none while
    // nothing calibrates.
    std::optional<double> length(double pixels) const;
    std::optional<double> area(double squarePixels) const;

    static double distance(QPoint from, QPoint to);
    static double polygonArea(std::span<const QPoint> corners);
    // From the start of the first line to the vertex, on to the end.
    static double angle(QPoint start, QPoint vertex, QPoint secondStart, QPoint end);

private:
    std::optional<double> m_referencePixels;
    std::optional<double> m_realLength;
};

} // namespace mensorix
