#include "output/quotientreport.h"

#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"

#include <QCoreApplication>
#include <array>
#include <cmath>

namespace mensorix {

namespace {

const QString kRule(51, QLatin1Char('-'));

// Q, A and the means are formed in extended precision and only then stored as
// doubles: a product like 0.01 * 0.5 * 100 lies just above the half in extended
// precision and exactly on it in double, and the reports have always rounded
// the former way. The rounding rule is the program's, halves to even.
double roundedHundredths(long double value)
{
    const double stored = double(std::nearbyintl(value * 100) / 100);
    if (!std::isfinite(stored))
        throw FloatingPointError(QCoreApplication::translate("Arithmetic", "Gleitkommaüberlauf"));
    return stored;
}

double roundedQuotient(double length, double width)
{
    if (width == 0) {
        throw FloatingPointError(length == 0
                ? QCoreApplication::translate("Arithmetic", "Ungültige Gleitkommaoperation")
                : QCoreApplication::translate("Arithmetic", "Division durch Null"));
    }
    return roundedHundredths(static_cast<long double>(length) / width);
}

struct ColumnStatistics {
    // Not infinity: a column whose values are all this large or larger reports
    // this value as its minimum, as the reports always have.
    double minimum = 100000;
    double maximum = 0;
    double sum = 0;

    void add(double value)
    {
        if (value < minimum)
            minimum = value;
        if (value > maximum)
            maximum = value;
        sum += value;
    }
};

} // namespace

QString quotientReportMessage(QuotientReportStatus status)
{
    switch (status) {
    case QuotientReportStatus::OddValueCount:
        return QCoreApplication::translate("Output", kOddValueCountSource);
    case QuotientReportStatus::NoValues:
        return QCoreApplication::translate("Output", kNoValuesSource);
    case QuotientReportStatus::Ready:
        break;
    }
    return QString();
}

QuotientReport quotientReport(
    const MeasurementTable& table, const QString& unit, const NumberTexts& numbers)
{
    QStringList values;
    for (int row = 2; row < table.rows(); ++row) {
        const QString value = table.cell(6, row);
        // Lengths only: an area between two segments does not break a pair.
        if (!value.isEmpty() && !isAreaKind(table.cell(Kind, row)))
            values.append(value);
    }
    if (values.size() % 2 != 0)
        return { QuotientReportStatus::OddValueCount, {} };
    if (values.isEmpty())
        return { QuotientReportStatus::NoValues, {} };

    const QChar tab = QLatin1Char('\t');
    // The spaces put the brackets under the columns for a unit of five characters.
    const QString unitLine = QStringLiteral("         [") + unit + QStringLiteral("]    [") + unit
        + QStringLiteral("]             [") + unit + QStringLiteral("²]");
    QuotientReport report;
    report.lines << QStringLiteral("#\tLänge\tBreite\tQ.\tFläche (L*B)") << unitLine << kRule;

    // Length, width, quotient, area.
    std::array<ColumnStatistics, 4> columns;
    const int pairs = int(values.size() / 2);
    for (int pair = 0; pair < pairs; ++pair) {
        const double length = numbers.toReal(values.at(2 * pair));
        const double width = numbers.toReal(values.at(2 * pair + 1));
        const std::array<double, 4> line { length, width, roundedQuotient(length, width),
            roundedHundredths(static_cast<long double>(length) * width) };
        QString text = QString::number(pair + 1);
        for (std::size_t column = 0; column < line.size(); ++column) {
            columns[column].add(line[column]);
            text += tab + numbers.real(line[column]);
        }
        report.lines << text;
    }

    QString minimum = QStringLiteral("min");
    QString maximum = QStringLiteral("max");
    QString mean = QStringLiteral("mittel");
    for (const ColumnStatistics& column : columns) {
        minimum += tab + numbers.real(column.minimum);
        maximum += tab + numbers.real(column.maximum);
        mean += tab + numbers.real(roundedHundredths(static_cast<long double>(column.sum) / pairs));
    }
    report.lines << kRule << QString() << minimum << maximum << mean;
    return report;
}

QString quotientReportFileName(const QDate& date, int randomNumber)
{
    return QStringLiteral("Export_Laengen-Breiten-Quotient_%1_%2.txt")
        .arg(date.toString(QStringLiteral("yyyy-MM-dd")))
        .arg(randomNumber);
}

} // namespace mensorix
