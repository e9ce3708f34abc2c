#include "output/measurementshapes.h"

#include "model/measurementkind.h"
#include "model/measurementlist.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "output/exactvalues.h"

namespace mensorix {

namespace {

const QString kPixelUnit = QStringLiteral("px");
const QString kDegreeUnit = QStringLiteral("°");

class ShapeReader {
public:
    ShapeReader(const MeasurementTable& table, const QString& unit, const NumberTexts& numbers)
        : m_table(table)
        , m_unit(unit)
        , m_numbers(numbers)
        , m_exact(table, numbers)
    {
    }

    std::vector<MeasurementShape> run()
    {
        if (complete(1)) {
            MeasurementShape reference = entry(kindReference, 0, 1);
            reference.points = { point(X1, 1), point(X2, 1) };
            setMeasure(reference, m_exact.realLength(), *m_exact.referencePixels(), false);
            reference.realLength = m_table.cell(RealLength, 1);
            m_shapes.push_back(reference);
        }
        // The groups as the CSV export walks them: the typed list's below row 1.
        int number = 1;
        for (const Measurement& measurement : m_table.measurements(m_numbers).measurements()) {
            const int first = measurement.firstRow;
            if (first < 2 || measurement.kind == MeasurementKind::Other
                || measurement.kind == MeasurementKind::Reference)
                continue;
            if (add(entry(m_table.cell(Kind, first), number, first), first,
                    first + measurement.rowCount - 1))
                ++number;
        }
        return std::move(m_shapes);
    }

private:
    MeasurementShape entry(const QString& kind, int number, int row) const
    {
        MeasurementShape made;
        made.kind = kind;
        made.number = number;
        made.firstRow = row;
        made.className = m_table.measurementClass(m_table.idOfGroup(row));
        return made;
    }

    bool complete(int row) const { return !m_table.cell(X2, row).isEmpty(); }

    QPoint point(int xColumn, int row) const
    {
        return { NumberTexts::toInt(m_table.cell(xColumn, row)),
            NumberTexts::toInt(m_table.cell(xColumn + 1, row)) };
    }

    // A measure of so many table pixels (pixels² for areas), calibrated when
    // the reference calibrates.
    void setMeasure(
        MeasurementShape& made, std::optional<double> real, double pixels, bool area) const
    {
        made.value = real.value_or(pixels);
        const QString unit = real ? m_unit : kPixelUnit;
        made.unit = area && !unit.isEmpty() ? unit + QStringLiteral("²") : unit;
    }

    void segment(MeasurementShape& made, int row) const
    {
        made.points = { point(X1, row), point(X2, row) };
        const double pixels = ExactValues::distance(made.points[0], made.points[1]);
        setMeasure(made, m_exact.length(pixels), pixels, false);
    }

    bool add(MeasurementShape made, int first, int last)
    {
        const QString& kind = made.kind;
        if (kind == kindSeparateSegment || kind == kindArrow) {
            if (!complete(first))
                return false;
            segment(made, first);
            if (kind == kindArrow) {
                made.value.reset();
                made.unit.clear();
            }
        } else if (kind == kindConnectedSegments) {
            made.points = { point(X1, first) };
            double pixels = 0;
            for (int row = first; row <= last; ++row) {
                if (!complete(row))
                    continue;
                made.points.push_back(point(X2, row));
                pixels += ExactValues::distance(point(X1, row), made.points.back());
            }
            if (made.points.size() < 2)
                return false;
            setMeasure(made, m_exact.length(pixels), pixels, false);
        } else if (isAreaKind(kind)) {
            for (int row = first; row <= last; ++row)
                made.points.push_back(point(X1, row));
            const double pixels = ExactValues::polygonArea(made.points);
            setMeasure(made, m_exact.area(pixels), pixels, true);
        } else if (kind == kindAngle) {
            const int second = first + 1;
            if (second > last || m_table.cell(Distance, second).isEmpty())
                return false;
            made.points = { point(X1, first), point(X2, first), point(X2, second) };
            made.value = ExactValues::angle(
                made.points[0], made.points[1], point(X1, second), made.points[2]);
            made.unit = kDegreeUnit;
        } else if (kind == kindText) {
            made.points = { point(X1, first) };
            made.text = m_table.cell(X2, first);
        } else {
            return false;
        }
        m_shapes.push_back(std::move(made));
        return true;
    }

    const MeasurementTable& m_table;
    const QString& m_unit;
    const NumberTexts& m_numbers;
    ExactValues m_exact;
    std::vector<MeasurementShape> m_shapes;
};

} // namespace

std::vector<MeasurementShape> measurementShapes(
    const MeasurementTable& table, const QString& unit, const NumberTexts& numbers)
{
    return ShapeReader(table, unit, numbers).run();
}

QString shapeName(const MeasurementShape& shape)
{
    QString kind = shape.kind;
    if (kind == kindReference)
        kind = QStringLiteral("Referenz");
    else if (kind == kindSeparateSegment)
        kind = QStringLiteral("Strecke");
    return QStringLiteral("%1-%2").arg(shape.number, 4, 10, QLatin1Char('0')).arg(kind);
}

} // namespace mensorix
