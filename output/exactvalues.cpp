#include "output/exactvalues.h"

#include "model/arithmetic.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"

#include <vector>

namespace mensorix {

ExactValues::ExactValues(const MeasurementTable& table, const NumberTexts& numbers)
{
    if (!table.cell(X2, 1).isEmpty()) {
        const auto at = [&](int column) { return NumberTexts::toInt(table.cell(column, 1)); };
        m_referencePixels = exactPixelDistance(at(X1), at(Y1), at(X2), at(Y2));
    }
    const QString real = table.cell(RealLength, 1);
    if (!real.isEmpty())
        m_realLength = numbers.toReal(real);
}

bool ExactValues::calibrated() const
{
    return m_referencePixels && m_realLength && *m_referencePixels > 0;
}

std::optional<double> ExactValues::length(double pixels) const
{
    if (!calibrated())
        return std::nullopt;
    return exactCalibratedLength(pixels, *m_realLength, *m_referencePixels);
}

std::optional<double> ExactValues::area(double squarePixels) const
{
    if (!calibrated())
        return std::nullopt;
    return exactCalibratedArea(squarePixels, *m_realLength, *m_referencePixels);
}

double ExactValues::distance(QPoint from, QPoint to)
{
    return exactPixelDistance(from.x(), from.y(), to.x(), to.y());
}

double ExactValues::polygonArea(std::span<const QPoint> corners)
{
    std::vector<int> xs;
    std::vector<int> ys;
    xs.reserve(corners.size());
    ys.reserve(corners.size());
    for (const QPoint& corner : corners) {
        xs.push_back(corner.x());
        ys.push_back(corner.y());
    }
    return shoelaceArea(xs, ys);
}

double ExactValues::angle(QPoint start, QPoint vertex, QPoint secondStart, QPoint end)
{
    return exactClockwiseAngle(start.x(), start.y(), vertex.x(), vertex.y(), secondStart.x(),
        secondStart.y(), end.x(), end.y());
}

} // namespace mensorix
