#include "output/csvexport.h"

#include "files/textfile.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/measurementlist.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "output/exactvalues.h"

#include <QStringList>

namespace mensorix {

namespace {

const QString kPixelUnit = QStringLiteral("px");
const QString kDegreeUnit = QStringLiteral("°");
const QString kSquared = QStringLiteral("²");

QString squared(const QString& unit)
{
    return unit.isEmpty() ? unit : unit + kSquared;
}

// The angle tool writes the value followed by "° ".
QString angleValue(const QString& cellText)
{
    QString value = cellText.trimmed();
    if (value.endsWith(kDegreeUnit))
        value.chop(kDegreeUnit.size());
    return value.trimmed();
}

class Exporter {
public:
    Exporter(const MeasurementTable& table, const QString& unit, const NumberTexts& numbers)
        : m_table(table)
        , m_unit(unit)
        , m_numbers(numbers)
        , m_exact(table, numbers)
    {
    }

    std::vector<ExportedMeasurement> run()
    {
        // Row 1 is the reference whatever its kind cell says; the batch run
        // leaves that cell empty.
        if (!m_table.cell(X2, 1).isEmpty()) {
            ExportedMeasurement reference = entry(kindReference, 0);
            setMeasure(reference, m_exact.realLength(), *m_exact.referencePixels(), false);
            reference.points = pointText(X1, 1) + u' ' + pointText(X2, 1);
            m_entries.push_back(reference);
        }
        int number = 1;
        for (const Measurement& measurement : m_table.measurements(m_numbers).measurements()) {
            const int first = measurement.firstRow;
            if (first < 2)
                continue;
            if (add(measurement.kind, number, first, first + measurement.rowCount - 1))
                ++number;
        }
        return std::move(m_entries);
    }

private:
    ExportedMeasurement entry(const QString& kind, int number) const
    {
        ExportedMeasurement made;
        made.number = number;
        made.kind = kind;
        return made;
    }

    bool complete(int row) const { return !m_table.cell(X2, row).isEmpty(); }

    // Fills and keeps the entry of the group; false when it is left out.
    // The points are the table's own texts, as it spells them, scaled to the
    // picture.
    bool add(MeasurementKind kind, int number, int first, int last)
    {
        ExportedMeasurement made;
        made.number = number;
        switch (kind) {
        case MeasurementKind::SeparateSegment:
            made.kind = kindSeparateSegment;
            if (!complete(first))
                return false;
            segment(made, first);
            break;
        case MeasurementKind::ConnectedSegments:
            made.kind = kindConnectedSegments;
            if (!chain(made, first, last))
                return false;
            break;
        case MeasurementKind::PolygonArea:
        case MeasurementKind::RoundArea:
            made.kind = kind == MeasurementKind::PolygonArea ? kindPolygonArea : kindRoundArea;
            area(made, first, last);
            break;
        case MeasurementKind::Angle:
            made.kind = kindAngle;
            if (!angle(made, first, last))
                return false;
            break;
        case MeasurementKind::Arrow:
            made.kind = kindArrow;
            if (!complete(first))
                return false;
            made.points = pointText(X1, first) + u' ' + pointText(X2, first);
            break;
        case MeasurementKind::Text:
            made.kind = kindText;
            made.points = pointText(X1, first);
            made.text = m_table.cell(X2, first);
            break;
        case MeasurementKind::Reference:
        case MeasurementKind::Other:
            // A reference's kind below row 1 marks no measurement of its own,
            // nor does a kind the program does not know.
            return false;
        }
        m_entries.push_back(made);
        return true;
    }

    // Table points are pixels of the opened picture.
    QString pointText(int xColumn, int row) const
    {
        return QStringLiteral("(%1|%2)").arg(
            m_table.cell(xColumn, row), m_table.cell(xColumn + 1, row));
    }

    QPoint point(int xColumn, int row) const
    {
        return { NumberTexts::toInt(m_table.cell(xColumn, row)),
            NumberTexts::toInt(m_table.cell(xColumn + 1, row)) };
    }

    // The value of a measure of so many table pixels (pixels² for areas):
    // calibrated, else in pixels, and in pixels of the picture.
    void setMeasure(
        ExportedMeasurement& entry, std::optional<double> real, double pixels, bool area) const
    {
        entry.value = m_numbers.exported(real.value_or(pixels));
        const QString valueUnit = real ? m_unit : kPixelUnit;
        entry.unit = area ? squared(valueUnit) : valueUnit;
        entry.pixelValue = m_numbers.exported(pixels);
    }

    void segment(ExportedMeasurement& made, int row) const
    {
        const double pixels = ExactValues::distance(point(X1, row), point(X2, row));
        setMeasure(made, m_exact.length(pixels), pixels, false);
        made.points = pointText(X1, row) + u' ' + pointText(X2, row);
    }

    // The total, as the picture's "G.:" label shows it, of the segments that
    // have their end point; the table holds no total.
    bool chain(ExportedMeasurement& made, int first, int last) const
    {
        QStringList points { pointText(X1, first) };
        double pixels = 0;
        for (int row = first; row <= last; ++row) {
            if (!complete(row))
                continue;
            points.append(pointText(X2, row));
            pixels += ExactValues::distance(point(X1, row), point(X2, row));
        }
        if (points.size() < 2)
            return false;
        setMeasure(made, m_exact.length(pixels), pixels, false);
        made.points = points.join(u' ');
        return true;
    }

    void area(ExportedMeasurement& made, int first, int last) const
    {
        QStringList points;
        std::vector<QPoint> corners;
        for (int row = first; row <= last; ++row) {
            points.append(pointText(X1, row));
            corners.push_back(point(X1, row));
        }
        const double pixels = ExactValues::polygonArea(corners);
        setMeasure(made, m_exact.area(pixels), pixels, true);
        made.points = points.join(u' ');
    }

    // The first row holds the first line up to the vertex, the second the
    // second line and the angle text in column 5.
    bool angle(ExportedMeasurement& made, int first, int last) const
    {
        const int second = first + 1;
        if (second > last || m_table.cell(Distance, second).isEmpty())
            return false;
        try {
            made.value = m_numbers.exported(ExactValues::angle(
                point(X1, first), point(X2, first), point(X1, second), point(X2, second)));
        } catch (const ConversionError&) {
            // Points the drawing cannot read either: the angle as the table holds it.
            made.value = angleValue(m_table.cell(Distance, second));
        }
        made.unit = kDegreeUnit;
        // An angle has no measure in pixels.
        made.points
            = pointText(X1, first) + u' ' + pointText(X2, first) + u' ' + pointText(X2, second);
        return true;
    }

    const MeasurementTable& m_table;
    const QString& m_unit;
    const NumberTexts& m_numbers;
    ExactValues m_exact;
    std::vector<ExportedMeasurement> m_entries;
};

} // namespace

std::vector<ExportedMeasurement> exportedMeasurements(
    const MeasurementTable& table, const QString& unit, const NumberTexts& numbers)
{
    return Exporter(table, unit, numbers).run();
}

QChar csvSeparator(const NumberTexts& numbers)
{
    return numbers.decimalSeparator() == u',' ? QLatin1Char(';') : QLatin1Char(',');
}

QString csvField(const QString& text, QChar separator)
{
    if (!text.contains(separator) && !text.contains(u'"') && !text.contains(u'\r')
        && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QByteArray measurementsCsv(
    const MeasurementTable& table, const QString& unit, const NumberTexts& numbers)
{
    const QChar separator = csvSeparator(numbers);
    auto line = [separator](const QStringList& fields) {
        QStringList quoted;
        for (const QString& field : fields)
            quoted.append(csvField(field, separator));
        return quoted.join(separator) + QStringLiteral("\r\n");
    };
    QString text = line({ QStringLiteral("Nr."), QStringLiteral("Art"), QStringLiteral("Wert"),
        QStringLiteral("Einheit"), QStringLiteral("Wert in Pixeln"), QStringLiteral("Punkte"),
        QStringLiteral("Text") });
    for (const ExportedMeasurement& entry : exportedMeasurements(table, unit, numbers)) {
        text += line({ QString::number(entry.number), entry.kind, entry.value, entry.unit,
            entry.pixelValue, entry.points, entry.text });
    }
    // The mark tells spreadsheets that the file is UTF-8, not the ANSI code page.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

QString csvFilePath(const QString& chosenName)
{
    return withFileSuffix(chosenName, QStringLiteral(".csv"));
}

} // namespace mensorix
