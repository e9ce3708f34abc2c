#include "output/resultstable.h"

#include "model/measurementkind.h"
#include "model/measurementlist.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "output/csvexport.h"
#include "output/exactvalues.h"
#include "output/measurementshapes.h"

#include <QtConcurrent>
#include <algorithm>
#include <cmath>

namespace mensorix {

std::optional<SelectionKind> selectionKindOf(const QString& kind)
{
    // As the ROI export writes them.
    if (kind == kindReference || kind == kindSeparateSegment)
        return SelectionKind::StraightLine;
    if (kind == kindConnectedSegments)
        return SelectionKind::Polyline;
    if (kind == kindPolygonArea)
        return SelectionKind::Polygon;
    if (kind == kindRoundArea)
        return SelectionKind::Freehand;
    if (kind == kindAngle)
        return SelectionKind::Angle;
    if (kind == kindCountPoint)
        return SelectionKind::Point;
    return std::nullopt;
}

PixelCalibration tableCalibration(
    const MeasurementTable& table, const QString& unit, const NumberTexts& numbers)
{
    const ExactValues exact(table, numbers);
    if (exact.calibrated()) {
        const double size = *exact.realLength() / *exact.referencePixels();
        if (std::isfinite(size) && size > 0)
            return { size, unit };
    }
    return {};
}

void ResultsTable::clear()
{
    m_rows.clear();
    m_kept.clear();
    m_samples.reset();
    m_samplesKey = 0;
}

void ResultsTable::forgetOtherPicture(const QImage& samples)
{
    if (m_samples && samples.cacheKey() != m_samplesKey)
        clear();
}

void ResultsTable::update(const MeasurementTable& table, const QString& unit,
    const NumberTexts& numbers, const QImage& samples)
{
    const MeasurementShapeReader reader(table, unit, numbers);
    const PixelCalibration calibration = tableCalibration(table, unit, numbers);
    // Every value depends on the pixel size and the samples; the unit is only shown.
    const bool samePicture = m_samples && samples.cacheKey() == m_samplesKey;
    QHash<int, Kept> kept;
    if (samePicture && calibration.pixelSize == m_calibration.pixelSize)
        kept = m_kept;
    std::optional<PictureSamples> picture = samePicture ? m_samples : std::nullopt;
    if (!picture && !samples.isNull())
        picture.emplace(samples);

    QHash<int, Kept> next;
    // What is measured anew, after the walk, side by side when there is much.
    struct Job {
        int first = 0;
        Selection selection;
        MeasurementResults results;
    };
    std::vector<Job> jobs;
    // The groups with a number, in order, and their classes.
    struct Numbered {
        int first = 0;
        int number = 0;
        QString className;
    };
    std::vector<Numbered> numbered;
    // The results before by what they were measured from, made at the first
    // group whose rows changed.
    std::optional<QMultiHash<std::size_t, int>> byContent;
    const auto measuredBefore = [&](std::size_t hash, const MeasurementShape& shape) {
        if (!byContent) {
            byContent.emplace();
            for (auto entry = kept.cbegin(); entry != kept.cend(); ++entry)
                if (entry->row)
                    byContent->insert(entry->contentHash, entry.key());
        }
        for (auto candidate = byContent->constFind(hash);
             candidate != byContent->cend() && candidate.key() == hash; ++candidate) {
            const Kept& before = *kept.constFind(candidate.value());
            if (before.row->kind == shape.kind && before.points == shape.points)
                return &before;
        }
        return static_cast<const Kept*>(nullptr);
    };
    // The group's results, kept while none of its rows changed.
    const auto keep = [&](int first, int last, const auto& shape) {
        quint64 revision = 0;
        for (int row = first; row <= last; ++row)
            revision = std::max(revision, table.rowRevision(row));
        const auto found = kept.constFind(first);
        if (found != kept.cend() && found->lastRow == last && found->revision == revision) {
            next.insert(first, *found);
            return found->counted;
        }
        Kept made { last, revision, std::nullopt, false, 0, {} };
        if (std::optional<MeasurementShape> read = shape()) {
            made.counted = true;
            const std::optional<SelectionKind> selection = selectionKindOf(read->kind);
            made.contentHash
                = qHashMulti(0, read->kind, qHashRange(read->points.cbegin(), read->points.cend()));
            if (selection && picture) {
                if (const Kept* before = measuredBefore(made.contentHash, *read)) {
                    made.row = before->row;
                    made.row->firstRow = first;
                } else {
                    ResultRow row;
                    row.firstRow = first;
                    row.kind = read->kind;
                    row.selection = *selection;
                    made.row = std::move(row);
                    jobs.push_back({ first,
                        Selection { *selection, { read->points.cbegin(), read->points.cend() } },
                        {} });
                }
            }
            made.points = std::move(read->points);
        }
        const bool counted = made.counted;
        next.insert(first, std::move(made));
        return counted;
    };

    if (keep(1, 1, [&] { return reader.reference(); }))
        numbered.push_back({ 1, 0, table.measurementClass(table.idOfGroup(1)) });
    int number = 1;
    for (const Measurement& measurement : table.measurements(numbers).measurements()) {
        if (!MeasurementShapeReader::countsAsGroup(measurement))
            continue;
        const int first = measurement.firstRow;
        if (keep(first, first + measurement.rowCount - 1,
                [&] { return reader.group(measurement, number); }))
            numbered.push_back({ first, number++, measurement.className });
    }

    const auto measure
        = [&](Job& job) { job.results = measureSelection(*picture, job.selection, calibration); };
    // A new calibration or a file of many measurements: the cores share them.
    if (jobs.size() >= 16)
        QtConcurrent::blockingMap(jobs, measure);
    else
        std::for_each(jobs.begin(), jobs.end(), measure);
    for (Job& job : jobs)
        next[job.first].row->results = std::move(job.results);

    std::vector<ResultRow> rows;
    // The ROI export writes the counting points of a class as one selection,
    // named after the first of them: their rows keep their own numbers and
    // bear that selection's name.
    QHash<QString, int> firstPointOfClass;
    for (const Numbered& group : numbered) {
        const Kept& entry = *next.constFind(group.first);
        if (!entry.row)
            continue;
        ResultRow row = *entry.row;
        row.number = group.number;
        row.className = group.className;
        MeasurementShape named;
        named.kind = row.kind;
        named.number = group.number;
        if (row.kind == kindCountPoint) {
            if (!firstPointOfClass.contains(group.className))
                firstPointOfClass.insert(group.className, group.number);
            named.number = firstPointOfClass.value(group.className);
        }
        row.name = shapeName(named);
        rows.push_back(std::move(row));
    }
    const int measured = int(jobs.size());

    m_rows = std::move(rows);
    m_kept = std::move(next);
    m_calibration = calibration;
    m_samples = std::move(picture);
    m_samplesKey = samples.cacheKey();
    m_measured = measured;
}

std::vector<ResultColumn> shownColumns(
    const std::vector<ResultRow>& rows, const MeasurementChoice& choice)
{
    std::vector<ResultColumn> columns;
    for (int c = 0; c < kResultColumnCount; ++c) {
        const auto column = ResultColumn(c);
        for (const ResultRow& row : rows) {
            if (choice.shows(column, row.selection) && row.results.value(column)) {
                columns.push_back(column);
                break;
            }
        }
    }
    return columns;
}

QString resultText(const ResultRow& row, ResultColumn column, const MeasurementChoice& choice,
    const NumberTexts& numbers)
{
    const std::optional<double> value = row.results.value(column);
    if (!value || !choice.shows(column, row.selection))
        return {};
    if (std::isnan(*value))
        return QStringLiteral("NaN");
    if (std::isinf(*value))
        return *value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return numbers.real(*value, 15);
}

QStringList resultHeader(const std::vector<ResultColumn>& columns)
{
    QStringList header { QStringLiteral(" "), QStringLiteral("Label"), QStringLiteral("Art"),
        QStringLiteral("Class") };
    for (const ResultColumn column : columns)
        header.append(resultColumnName(column));
    return header;
}

namespace {

std::vector<QStringList> resultLines(
    const std::vector<ResultRow>& rows, const MeasurementChoice& choice, const NumberTexts& numbers)
{
    const std::vector<ResultColumn> columns = shownColumns(rows, choice);
    std::vector<QStringList> lines { resultHeader(columns) };
    for (const ResultRow& row : rows) {
        QStringList line { QString::number(row.number), row.name, row.kind, row.className };
        for (const ResultColumn column : columns)
            line.append(resultText(row, column, choice, numbers));
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

QString resultsClipboardText(
    const std::vector<ResultRow>& rows, const MeasurementChoice& choice, const NumberTexts& numbers)
{
    QString text;
    for (const QStringList& line : resultLines(rows, choice, numbers))
        text += line.join(u'\t') + QStringLiteral("\r\n");
    return text;
}

QByteArray resultsCsv(
    const std::vector<ResultRow>& rows, const MeasurementChoice& choice, const NumberTexts& numbers)
{
    const QChar separator = csvSeparator(numbers);
    QString text;
    for (const QStringList& line : resultLines(rows, choice, numbers)) {
        QStringList quoted;
        for (const QString& field : line)
            quoted.append(csvField(field, separator));
        text += quoted.join(separator) + QStringLiteral("\r\n");
    }
    // The mark tells spreadsheets that the file is UTF-8, not the ANSI code page.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace mensorix
