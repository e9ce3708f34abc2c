#include "output/statistics.h"

#include "model/kinds/kindtype.h"
#include "model/measurementkind.h"
#include "model/numbertext.h"
#include "output/csvexport.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace mensorix {

namespace {

// Neumaier's compensated sum: a thousand values add up to the last digit.
double accurateSum(const std::vector<double>& values)
{
    double sum = 0;
    double compensation = 0;
    for (const double value : values) {
        const double next = sum + value;
        if (std::abs(sum) >= std::abs(value))
            compensation += (sum - next) + value;
        else
            compensation += (value - next) + sum;
        sum = next;
    }
    return sum + compensation;
}

QStringList header(bool byClass)
{
    QStringList titles;
    if (byClass)
        titles.append(QStringLiteral("Klasse"));
    return titles
        + QStringList { QStringLiteral("Art"), QStringLiteral("n"), QStringLiteral("Mittelwert"),
              QStringLiteral("Standardabweichung"), QStringLiteral("Median"),
              QStringLiteral("Minimum"), QStringLiteral("Maximum"), QStringLiteral("Summe"),
              QStringLiteral("Einheit") };
}

QStringList fields(const KindStatistics& kind, const NumberTexts& numbers)
{
    const Summary& s = kind.summary;
    auto real = [&](double value) {
        return std::isfinite(value) && !kind.countOnly ? numbers.exported(value) : QString();
    };
    QStringList fields;
    if (kind.byClass)
        fields.append(kind.className);
    return fields
        + QStringList { kind.kind, QString::number(s.n), real(s.mean), real(s.standardDeviation),
              real(s.median), real(s.minimum), real(s.maximum), real(s.sum), kind.unit };
}

} // namespace

Summary summarize(std::vector<double> values)
{
    Summary summary;
    summary.n = int(values.size());
    summary.standardDeviation = std::numeric_limits<double>::quiet_NaN();
    if (values.empty())
        return summary;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    summary.minimum = values.front();
    summary.maximum = values.back();
    summary.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    summary.sum = accurateSum(values);
    // The compensated sum's rounding error, spread over n, stays below an ulp.
    summary.mean = summary.sum / double(n);
    if (n >= 2) {
        std::vector<double> squares;
        std::vector<double> deviations;
        squares.reserve(n);
        deviations.reserve(n);
        for (const double value : values) {
            squares.push_back((value - summary.mean) * (value - summary.mean));
            deviations.push_back(value - summary.mean);
        }
        // The second term corrects the mean's own rounding (two-pass formula).
        const double d = accurateSum(deviations);
        const double variance = (accurateSum(squares) - d * d / double(n)) / double(n - 1);
        summary.standardDeviation = std::sqrt(std::max(0.0, variance));
    }
    return summary;
}

int scottBinCount(const Summary& summary)
{
    const double range = summary.maximum - summary.minimum;
    if (summary.n < 2 || !(summary.standardDeviation > 0) || !(range > 0))
        return 2;
    const double width = 3.49 * summary.standardDeviation * std::pow(double(summary.n), -1.0 / 3.0);
    const double bins = std::floor(range / width + 0.5);
    // A sample's range is a bounded multiple of its deviation; the cap only
    // guards against what floating point could still make of it.
    return int(std::clamp(bins, 2.0, 100000.0));
}

std::vector<int> histogram(const std::vector<double>& values, const Summary& summary, int bins)
{
    std::vector<int> counts(size_t(std::max(bins, 1)), 0);
    const double range = summary.maximum - summary.minimum;
    for (const double value : values) {
        int bin = 0;
        if (range > 0)
            bin = int(std::floor((value - summary.minimum) / range * double(counts.size())));
        ++counts[size_t(std::clamp(bin, 0, int(counts.size()) - 1))];
    }
    return counts;
}

std::vector<KindStatistics> kindStatistics(const std::vector<MeasurementShape>& shapes)
{
    std::vector<KindStatistics> kinds;
    // The kinds that export a value, in the order of their registration.
    for (const KindType* type : knownKinds()) {
        if (!type->numbered() || type->measure() == ExportGeometry::Measure::None)
            continue;
        const QString& kind = type->text();
        KindStatistics statistics;
        statistics.kind = kind;
        for (const MeasurementShape& shape : shapes) {
            if (shape.kind != kind || !shape.value)
                continue;
            statistics.values.push_back(*shape.value);
            statistics.unit = shape.unit;
        }
        if (statistics.values.empty())
            continue;
        statistics.summary = summarize(statistics.values);
        kinds.push_back(std::move(statistics));
    }
    return kinds;
}

std::vector<KindStatistics> statisticsByClass(const std::vector<MeasurementShape>& shapes,
    const QStringList& classNames, const QString& countKind)
{
    const bool classified = std::any_of(shapes.cbegin(), shapes.cend(),
        [](const MeasurementShape& shape) { return !shape.className.isEmpty(); });
    const auto counted = [&](const std::vector<MeasurementShape>& of) {
        return int(std::count_if(of.cbegin(), of.cend(), [&](const MeasurementShape& shape) {
            return !countKind.isEmpty() && shape.kind == countKind;
        }));
    };
    const auto countLine = [&](int points) {
        KindStatistics line;
        line.kind = countKind;
        line.summary.n = points;
        line.countOnly = true;
        return line;
    };
    if (!classified) {
        std::vector<KindStatistics> kinds = kindStatistics(shapes);
        if (const int points = counted(shapes); points > 0)
            kinds.insert(kinds.begin(), countLine(points));
        return kinds;
    }
    QStringList order;
    for (const QString& name : classNames)
        if (!order.contains(name))
            order.append(name);
    if (!order.contains(QString()))
        order.prepend(QString());
    for (const MeasurementShape& shape : shapes)
        if (!order.contains(shape.className))
            order.append(shape.className);

    std::vector<KindStatistics> lines;
    const auto addLines = [&](const std::vector<MeasurementShape>& of, const QString& name) {
        std::vector<KindStatistics> kinds = kindStatistics(of);
        if (const int points = counted(of); points > 0)
            kinds.insert(kinds.begin(), countLine(points));
        for (KindStatistics& kind : kinds) {
            kind.byClass = true;
            kind.className = name;
            lines.push_back(std::move(kind));
        }
    };
    for (const QString& name : order) {
        std::vector<MeasurementShape> of;
        std::copy_if(shapes.cbegin(), shapes.cend(), std::back_inserter(of),
            [&](const MeasurementShape& shape) { return shape.className == name; });
        addLines(of, name.isEmpty() ? kNoClassName : name);
    }
    addLines(shapes, kAllClassesName);
    return lines;
}

QString statisticsText(const std::vector<KindStatistics>& kinds, const NumberTexts& numbers)
{
    const bool byClass = !kinds.empty() && kinds.front().byClass;
    QString text = header(byClass).join(u'\t') + QStringLiteral("\r\n");
    for (const KindStatistics& kind : kinds)
        text += fields(kind, numbers).join(u'\t') + QStringLiteral("\r\n");
    return text;
}

QByteArray statisticsCsv(const std::vector<KindStatistics>& kinds, const NumberTexts& numbers)
{
    const QChar separator = csvSeparator(numbers);
    auto line = [separator](const QStringList& values) {
        QStringList quoted;
        for (const QString& value : values)
            quoted.append(csvField(value, separator));
        return quoted.join(separator) + QStringLiteral("\r\n");
    };
    QString text = line(header(!kinds.empty() && kinds.front().byClass));
    for (const KindStatistics& kind : kinds)
        text += line(fields(kind, numbers));
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

QString statisticsCsvPath(const QString& csvPath)
{
    QString base = csvPath;
    if (base.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QStringLiteral("-statistik.csv");
}

} // namespace mensorix
