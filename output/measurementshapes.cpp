#include "output/measurementshapes.h"

#include "model/arithmetic.h"
#include "model/measurementkind.h"
#include "model/measurementlist.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"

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
    {
    }

    std::vector<MeasurementShape> run()
    {
        if (complete(1)) {
            MeasurementShape reference = entry(kindReference, 0, 1);
            segment(reference, 1);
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
        return made;
    }

    bool complete(int row) const { return !m_table.cell(X2, row).isEmpty(); }

    QPoint point(int xColumn, int row) const
    {
        return { NumberTexts::toInt(m_table.cell(xColumn, row)),
            NumberTexts::toInt(m_table.cell(xColumn + 1, row)) };
    }

    std::optional<double> number(const QString& text) const
    {
        if (text.trimmed().isEmpty())
            return std::nullopt;
        return m_numbers.toReal(text.trimmed());
    }

    void setMeasure(
        MeasurementShape& made, const QString& real, const QString& pixels, bool area) const
    {
        const bool calibrated = !real.isEmpty();
        made.value = number(calibrated ? real : pixels);
        const QString unit = calibrated ? m_unit : kPixelUnit;
        made.unit = area && !unit.isEmpty() ? unit + QStringLiteral("²") : unit;
    }

    void segment(MeasurementShape& made, int row) const
    {
        setMeasure(made, m_table.cell(RealLength, row), m_table.cell(Distance, row), false);
        made.points = { point(X1, row), point(X2, row) };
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
            double real = 0;
            bool calibrated = true;
            for (int row = first; row <= last; ++row) {
                if (!complete(row))
                    continue;
                made.points.push_back(point(X2, row));
                pixels += number(m_table.cell(Distance, row)).value_or(0);
                const std::optional<double> realLength = number(m_table.cell(RealLength, row));
                calibrated = calibrated && realLength.has_value();
                real += realLength.value_or(0);
            }
            if (made.points.size() < 2)
                return false;
            // Sums of hundredths: rounding drops only the noise of the additions.
            made.value = roundHalfEven((calibrated ? real : pixels) * 100) / 100;
            made.unit = calibrated ? m_unit : kPixelUnit;
        } else if (isAreaKind(kind)) {
            setMeasure(made, m_table.cell(RealLength, first), m_table.cell(Distance, first), true);
            for (int row = first; row <= last; ++row)
                made.points.push_back(point(X1, row));
        } else if (kind == kindAngle) {
            const int second = first + 1;
            if (second > last || m_table.cell(Distance, second).isEmpty())
                return false;
            QString angle = m_table.cell(Distance, second).trimmed();
            if (angle.endsWith(kDegreeUnit))
                angle.chop(kDegreeUnit.size());
            made.value = number(angle);
            made.unit = kDegreeUnit;
            made.points = { point(X1, first), point(X2, first), point(X2, second) };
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
