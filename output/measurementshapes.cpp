#include "output/measurementshapes.h"

#include "model/kinds/kindtype.h"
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

    std::optional<MeasurementShape> reference() const
    {
        if (!complete(1))
            return std::nullopt;
        MeasurementShape reference = entry(kindReference, 0, 1);
        reference.points = { point(X1, 1), point(X2, 1) };
        setMeasure(reference, m_exact.realLength(), *m_exact.referencePixels(), false);
        reference.realLength = m_table.cell(RealLength, 1);
        return reference;
    }

    std::optional<MeasurementShape> group(const Measurement& measurement, int number) const
    {
        const int first = measurement.firstRow;
        const KindType& kind = *measurement.type;
        return add(
            kind, entry(kind.text(), number, first), first, first + measurement.rowCount - 1);
    }

    std::vector<MeasurementShape> run() const
    {
        std::vector<MeasurementShape> shapes;
        if (std::optional<MeasurementShape> made = reference())
            shapes.push_back(std::move(*made));
        // The groups as the CSV export walks them: the typed list's below row 1.
        int number = 1;
        for (const Measurement& measurement : m_table.measurements(m_numbers).measurements()) {
            if (!MeasurementShapeReader::countsAsGroup(measurement))
                continue;
            if (std::optional<MeasurementShape> made = group(measurement, number)) {
                shapes.push_back(std::move(*made));
                ++number;
            }
        }
        return shapes;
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

    QPoint point(const PointCells& cells) const { return point(cells.second, cells.first); }

    std::optional<MeasurementShape> add(
        const KindType& kind, MeasurementShape made, int first, int last) const
    {
        const std::optional<ExportGeometry> geometry = kind.exportGeometry(m_table, first, last);
        if (!geometry)
            return std::nullopt;
        for (const PointCells& cells : geometry->points)
            made.points.push_back(point(cells));
        switch (geometry->measure) {
        case ExportGeometry::Measure::None:
            break;
        case ExportGeometry::Measure::Length: {
            double pixels = 0;
            for (const auto& [from, to] : geometry->segments)
                pixels += ExactValues::distance(point(from), point(to));
            setMeasure(made, m_exact.length(pixels), pixels, false);
            break;
        }
        case ExportGeometry::Measure::Area: {
            const double pixels = ExactValues::polygonArea(made.points);
            setMeasure(made, m_exact.area(pixels), pixels, true);
            break;
        }
        case ExportGeometry::Measure::Angle: {
            const auto& [start, vertex, secondStart, end] = geometry->angle;
            made.value
                = ExactValues::angle(point(start), point(vertex), point(secondStart), point(end));
            made.unit = kDegreeUnit;
            break;
        }
        }
        if (geometry->text)
            made.text = m_table.cell(X2, first);
        return made;
    }

    const MeasurementTable& m_table;
    const QString& m_unit;
    const NumberTexts& m_numbers;
    ExactValues m_exact;
};

} // namespace

struct MeasurementShapeReader::Parts {
    ShapeReader reader;
};

MeasurementShapeReader::MeasurementShapeReader(
    const MeasurementTable& table, const QString& unit, const NumberTexts& numbers)
    : m_parts(std::make_unique<Parts>(Parts { ShapeReader(table, unit, numbers) }))
{
}

MeasurementShapeReader::~MeasurementShapeReader() = default;

std::optional<MeasurementShape> MeasurementShapeReader::reference() const
{
    return m_parts->reader.reference();
}

std::optional<MeasurementShape> MeasurementShapeReader::group(
    const Measurement& measurement, int number) const
{
    return m_parts->reader.group(measurement, number);
}

bool MeasurementShapeReader::countsAsGroup(const Measurement& measurement)
{
    return measurement.firstRow >= 2 && measurement.type->numbered();
}

std::vector<MeasurementShape> measurementShapes(
    const MeasurementTable& table, const QString& unit, const NumberTexts& numbers)
{
    return ShapeReader(table, unit, numbers).run();
}

QString shapeName(const MeasurementShape& shape)
{
    const KindType& kind = kindType(shape.kind);
    return QStringLiteral("%1-%2")
        .arg(shape.number, 4, 10, QLatin1Char('0'))
        .arg(kind.known() ? kind.shortName() : shape.kind);
}

} // namespace mensorix
