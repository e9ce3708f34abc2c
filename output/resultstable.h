// ImageJ's measurements of every measurement in the table, one row each, kept
// up to date by measuring again only what changed.
#pragma once

#include "analysis/measurement.h"
#include "analysis/measurementchoice.h"
#include "analysis/samples.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mensorix {

class MeasurementTable;
class NumberTexts;

struct ResultRow {
    // As the ROI export names them: 0 for the reference, then 1, 2, ...,
    // arrows and text labels counted though they have no row.
    int number = 0;
    // The measurement's first row in the table.
    int firstRow = 0;
    // "0003-Strecke", the name of its selection in the ROI set. The counting
    // points of a class share one, the first one's: "0003-Zählpunkt" for the
    // points numbered 3, 5 and 8, its first, second and third point.
    QString name;
    // The table's kind.
    QString kind;
    // Empty for "Ohne Klasse".
    QString className;
    SelectionKind selection = SelectionKind::Polygon;
    MeasurementResults results;
};

// The selection ImageJ reads from the ROI export for a measurement of this
// kind; none for arrows and text labels.
std::optional<SelectionKind> selectionKindOf(const QString& kind);

// The pixel size of the table's reference: its real length over its length in
// pixels of the picture, in the unit given; 1 "pixel" without a calibration.
PixelCalibration tableCalibration(
    const MeasurementTable& table, const QString& unit, const NumberTexts& numbers);

class ResultsTable {
public:
    // Measures the measurements whose rows, calibration or picture changed
    // since the last update and keeps the results of the others. samples:
    // what the intensities are measured on (Session::measuringSamples).
    // Throws ConversionError for cells that are no numbers; the rows then stay
    // as they were.
    void update(const MeasurementTable& table, const QString& unit, const NumberTexts& numbers,
        const QImage& samples);

    const std::vector<ResultRow>& rows() const { return m_rows; }
    const PixelCalibration& calibration() const { return m_calibration; }
    // How many measurements the last update measured again.
    int measuredLastTime() const { return m_measured; }
    // Forgets every result, so that the next update measures everything.
    void clear();
    // Forgets them when they were measured on another picture, which then is
    // no longer kept alive by this table.
    void forgetOtherPicture(const QImage& samples);

private:
    struct Kept {
        int lastRow = 0;
        quint64 revision = 0;
        std::optional<ResultRow> row;
        // Whether it takes a number: a shape, with a row or not (arrows, text labels).
        bool counted = false;
        // What it was measured from: rows that moved up or down after a
        // deletion or an insertion keep their results.
        std::size_t contentHash = 0;
        std::vector<QPoint> points;
    };

    std::vector<ResultRow> m_rows;
    QHash<int, Kept> m_kept;
    PixelCalibration m_calibration;
    qint64 m_samplesKey = 0;
    std::optional<PictureSamples> m_samples;
    int m_measured = 0;
};

// The columns shown: those chosen that some row has, and the lines' Length
// and Angle, in ImageJ's order.
std::vector<ResultColumn> shownColumns(
    const std::vector<ResultRow>& rows, const MeasurementChoice& choice);

// The cell of a row: empty where its selection has no such value, "NaN" and
// "Infinity" as ImageJ writes them, otherwise 15 significant digits with the
// decimal separator of numbers.
QString resultText(const ResultRow& row, ResultColumn column, const MeasurementChoice& choice,
    const NumberTexts& numbers);

// The header: " " (the number), "Label", "Art", "Class", then ImageJ's column names.
QStringList resultHeader(const std::vector<ResultColumn>& columns);

// The rows tab-separated, a header line first, "\n" after every line: what
// the copy button puts on the clipboard.
QString resultsClipboardText(const std::vector<ResultRow>& rows, const MeasurementChoice& choice,
    const NumberTexts& numbers);
// The same as the CSV export writes files: fields split as csvSeparator
// says, UTF-8 with a byte-order mark, CR LF after every line.
QByteArray resultsCsv(const std::vector<ResultRow>& rows, const MeasurementChoice& choice,
    const NumberTexts& numbers);

} // namespace mensorix
