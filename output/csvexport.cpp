#include "output/csvexport.h"

#include "files/textfile.h"
#include "model/errors.h"
#include "model/kinds/kindtype.h"
#include "model/measurementkind.h"
#include "model/measurementlist.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "output/exactvalues.h"

#include <QStringList>
#include <algorithm>

namespace mensorix {

namespace {

const QString kPixelUnit = QStringLiteral("px");
const QString kDegreeUnit = QStringLiteral("°");
const QString kSquared = QStringLiteral("²");

QString squared(const QString& unit)
{
    // An empty unit stays empty instead of becoming a lone "²".
    return unit.isEmpty() ? unit : unit + kSquared;
}

// The angle tool writes the value followed by "° ".
QString angleValue(const QString& cellText)
{
    // Trimmed first, since the blank after the sign would hide it from endsWith, and once more at
    // the end for a blank before the sign.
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
            if (add(*measurement.type, number, first, first + measurement.rowCount - 1))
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

    // Fills and keeps the entry of the group; false when it is left out.
    // The points are the table's own texts, as it spells them, scaled to the
    // picture.
    bool add(const KindType& kind, int number, int first, int last)
    {
        if (!kind.numbered())
            return false;
        const std::optional<ExportGeometry> geometry = kind.exportGeometry(m_table, first, last);
        if (!geometry)
            return false;
        ExportedMeasurement made;
        made.number = number;
        made.kind = kind.text();
        made.className = m_table.measurementClass(m_table.idOfGroup(first));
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
            std::vector<QPoint> corners;
            for (const PointCells& cells : geometry->points)
                corners.push_back(point(cells));
            const double pixels = ExactValues::polygonArea(corners);
            setMeasure(made, m_exact.area(pixels), pixels, true);
            break;
        }
        case ExportGeometry::Measure::Angle:
            angle(made, *geometry);
            break;
        }
        QStringList points;
        for (const PointCells& cells : geometry->points)
            points.append(pointText(cells.second, cells.first));
        made.points = points.join(u' ');
        if (geometry->text)
            made.text = m_table.cell(X2, first);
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
    QPoint point(const PointCells& cells) const { return point(cells.second, cells.first); }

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

    // An angle has no measure in pixels; where its points cannot be read, the
    // angle as the table holds it.
    void angle(ExportedMeasurement& made, const ExportGeometry& geometry) const
    {
        const auto& [start, vertex, secondStart, end] = geometry.angle;
        try {
            made.value = m_numbers.exported(
                ExactValues::angle(point(start), point(vertex), point(secondStart), point(end)));
        } catch (const ConversionError&) {
            if (geometry.shownValueRow < 0)
                throw;
            made.value = angleValue(m_table.cell(Distance, geometry.shownValueRow));
        }
        made.unit = kDegreeUnit;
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
    // Inner quotes are doubled before the outer ones are added, or those would be doubled as well.
    // A text such as 5" tief becomes "5"" tief".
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
    const std::vector<ExportedMeasurement> entries = exportedMeasurements(table, unit, numbers);
    // A column of classes once a measurement has one; without, the file is as before.
    const bool classified = std::any_of(entries.cbegin(), entries.cend(),
        [](const ExportedMeasurement& entry) { return !entry.className.isEmpty(); });
    QStringList header { QStringLiteral("Nr."), QStringLiteral("Art"), QStringLiteral("Wert"),
        QStringLiteral("Einheit"), QStringLiteral("Wert in Pixeln"), QStringLiteral("Punkte"),
        QStringLiteral("Text") };
    if (classified)
        header.append(QStringLiteral("Klasse"));
    QString text = line(header);
    for (const ExportedMeasurement& entry : entries) {
        QStringList fields { QString::number(entry.number), entry.kind, entry.value, entry.unit,
            entry.pixelValue, entry.points, entry.text };
        if (classified)
            fields.append(entry.className);
        text += line(fields);
    }
    // The mark tells spreadsheets that the file is UTF-8, not the ANSI code page.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

QString csvFilePath(const QString& chosenName)
{
    return withFileSuffix(chosenName, QStringLiteral(".csv"));
}

} // namespace mensorix
