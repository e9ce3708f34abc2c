// What ImageJ's Measure reports for a selection on a picture, column by
// column under ImageJ's column names.
#pragma once

#include "analysis/samples.h"
#include "analysis/selection.h"

#include <QString>
#include <array>
#include <optional>

namespace mensorix {

enum class ResultColumn {
    Area,
    Mean,
    StdDev,
    Mode,
    Min,
    Max,
    X,
    Y,
    XM,
    YM,
    Perim,
    BX,
    BY,
    Width,
    Height,
    Major,
    Minor,
    Angle,
    Circ,
    Feret,
    IntDen,
    Median,
    Skew,
    Kurt,
    RawIntDen,
    FeretX,
    FeretY,
    FeretAngle,
    MinFeret,
    AR,
    Round,
    Solidity,
    Length,
};

constexpr int kResultColumnCount = int(ResultColumn::Length) + 1;

// "Area", "Mean", …, "Perim.", "Circ.", …, "Length".
QString resultColumnName(ResultColumn column);

// Square pixels of one size; the unit is only shown.
struct PixelCalibration {
    double pixelSize = 1.0;
    QString unit = QStringLiteral("pixel");
};

class MeasurementResults {
public:
    // A column the selection has no value in (Length of an outline) is empty;
    // a value ImageJ leaves undefined (Solidity of a line) is NaN.
    std::optional<double> value(ResultColumn column) const { return m_values[std::size_t(column)]; }
    void set(ResultColumn column, double value) { m_values[std::size_t(column)] = value; }

private:
    std::array<std::optional<double>, kResultColumnCount> m_values;
};

// Every column with every measurement switched on. Outlines are measured on
// their pixels within the picture, lines along their samples, a point on the
// pixel under it.
MeasurementResults measureSelection(
    const PictureSamples& samples, const Selection& selection, const PixelCalibration& calibration);

} // namespace mensorix
