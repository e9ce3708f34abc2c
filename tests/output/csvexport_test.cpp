#include "files/textfile.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "output/csvexport.h"
#include "output/measurementshapes.h"
#include "support/testfiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

// Kind, X1, Y1, X2, Y2 and, for an angle's second row, column 5.
using Row = QStringList;

// Rows from row 1 on, the empty open row after them, recomputed as every
// redraw does.
void fill(MeasurementTable& table, const QList<Row>& rows, const NumberTexts& numbers)
{
    table.writeHeader();
    // Row 0 holds the header and one open row follows the data: 15 rows given make 17, with data
    // in rows 1 to 15.
    table.setRows(int(rows.size()) + 2);
    for (int i = 0; i < rows.size(); ++i)
        for (int column = 0; column < rows.at(i).size(); ++column)
            table.setCell(column, i + 1, rows.at(i).at(column));
    // Has to follow the cells, since it works from the coordinates and the reference's real length
    // just stored.
    table.recompute(numbers);
}

// A reference of 500 table pixels for 1000 units (2 units a pixel), unless
// its real length is left empty, then one measurement of every kind.
QList<Row> everyKind(const QString& realLength, const QString& angleText, const QString& label)
{
    // An empty first cell marks a row that continues the measurement above it. The reference runs
    // 300 across and 400 down, so it is 500 pixels long; its column 5 is left empty for the
    // recompute, while the angle's text is handed in ready-made. The label sits in column 3, where
    // other kinds have X2.
    return {
        { "Referenzmessung", "0", "0", "300", "400", "", realLength },
        { "Separate Strecke", "0", "0", "30", "40" },
        { "Verbundstrecke", "0", "0", "1", "1" },
        { "", "1", "1", "2", "2" },
        { "Eckige Fläche", "0", "0" },
        { "", "10", "0" },
        { "", "10", "10" },
        { "", "0", "10" },
        { "Winkel", "0", "0", "3", "0" },
        { "", "3", "0", "4", "7", angleText },
        { "Pfeil", "1", "2", "3", "4" },
        { "Text", "5", "6", label },
        { "Runde Fläche", "0", "0" },
        { "", "4", "0" },
        { "", "0", "3" },
    };
}

// Holds a quote, a CR LF and both field separators, so it has to be quoted whichever separator is
// in use.
const QString kLabel = QStringLiteral("Probe \"7\"\r\nKorn 2,5; fein");

// One wanted entry. Number 0 is the reference, and the char pointers hold UTF-8, needed for "µ",
// "²" and "°". The text has a default so that only entries with a label name it.
struct Expected {
    int number;
    const char* kind;
    const char* value;
    const char* unit;
    const char* pixelValue;
    const char* points;
    QString text = QString();
};

void expectEntries(const std::vector<ExportedMeasurement>& got, const std::vector<Expected>& want)
{
    // ASSERT_EQ leaves only this helper, not the calling test, but it keeps the loop from reading
    // past the end of got.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].kind);
        EXPECT_EQ(got[i].number, want[i].number);
        EXPECT_EQ(got[i].kind, QString::fromUtf8(want[i].kind));
        EXPECT_EQ(got[i].value, QString::fromUtf8(want[i].value));
        EXPECT_EQ(got[i].unit, QString::fromUtf8(want[i].unit));
        EXPECT_EQ(got[i].pixelValue, QString::fromUtf8(want[i].pixelValue));
        EXPECT_EQ(got[i].points, QString::fromUtf8(want[i].points));
        EXPECT_EQ(got[i].text, want[i].text);
    }
}

// One locale with the entries it should give. The angleText is the raw cell: "261,87° " with its
// trailing space must come out as the value "261,87" and the unit "°".
struct LocaleCase {
    const char* name;
    QChar decimalSeparator;
    const char* angleText;
    // With the reference, 1000 / 500 makes 2 units a pixel, and areas take the factor twice: 100
    // pixels² become 400. The chain gives 5.64 while its exact length is about 5.657, so the total
    // is a sum of segments already cut to two decimals.
    std::vector<Expected> calibrated;
    // Without a real length, the value of a length or area repeats pixelValue and its unit is "px"
    // or "px²"; the angle keeps "°" since it needs no reference.
    std::vector<Expected> uncalibrated;
};

class EveryKind : public ::testing::TestWithParam<LocaleCase> { };

TEST_P(EveryKind, OneEntryPerMeasurementWithItsValueUnitPixelsAndPoints)
{
    const LocaleCase& locale = GetParam();
    const NumberTexts numbers(locale.decimalSeparator);
    MeasurementTable table;
    fill(table, everyKind("1000", QString::fromUtf8(locale.angleText), kLabel), numbers);
    expectEntries(exportedMeasurements(table, "µm", numbers), locale.calibrated);
}

TEST_P(EveryKind, WithoutRealLengthTheValuesArePixels)
{
    const LocaleCase& locale = GetParam();
    const NumberTexts numbers(locale.decimalSeparator);
    MeasurementTable table;
    fill(table, everyKind("", QString::fromUtf8(locale.angleText), kLabel), numbers);
    expectEntries(exportedMeasurements(table, "µm", numbers), locale.uncalibrated);
}

// Chain: segments of √2 pixels each, so 2√2 units each, unrounded (the table
// holds 1,41 and 2,82). Polygon: a square of 100 pixels², 400 units². Round
// area: a 3-4-5 triangle of 6 pixels², 24 units². The angle is computed from
// its points, not read from the table's 261,87.
INSTANTIATE_TEST_SUITE_P(CsvExport, EveryKind,
    ::testing::Values(
        LocaleCase { "German", QLatin1Char(','), "261,87° ",
            {
                { 0, "Referenzmessung", "1000", "µm", "500", "(0|0) (300|400)" },
                { 1, "Separate Strecke", "100", "µm", "50", "(0|0) (30|40)" },
                { 2, "Verbundstrecke", "5,656854249", "µm", "2,828427125", "(0|0) (1|1) (2|2)" },
                { 3, "Eckige Fläche", "400", "µm²", "100", "(0|0) (10|0) (10|10) (0|10)" },
                { 4, "Winkel", "261,8698976", "°", "", "(0|0) (3|0) (4|7)" },
                { 5, "Pfeil", "", "", "", "(1|2) (3|4)" },
                { 6, "Text", "", "", "", "(5|6)", kLabel },
                { 7, "Runde Fläche", "24", "µm²", "6", "(0|0) (4|0) (0|3)" },
            },
            {
                { 0, "Referenzmessung", "500", "px", "500", "(0|0) (300|400)" },
                { 1, "Separate Strecke", "50", "px", "50", "(0|0) (30|40)" },
                { 2, "Verbundstrecke", "2,828427125", "px", "2,828427125", "(0|0) (1|1) (2|2)" },
                { 3, "Eckige Fläche", "100", "px²", "100", "(0|0) (10|0) (10|10) (0|10)" },
                { 4, "Winkel", "261,8698976", "°", "", "(0|0) (3|0) (4|7)" },
                { 5, "Pfeil", "", "", "", "(1|2) (3|4)" },
                { 6, "Text", "", "", "", "(5|6)", kLabel },
                { 7, "Runde Fläche", "6", "px²", "6", "(0|0) (4|0) (0|3)" },
            } },
        LocaleCase { "English", QLatin1Char('.'), "261.87° ",
            {
                { 0, "Referenzmessung", "1000", "µm", "500", "(0|0) (300|400)" },
                { 1, "Separate Strecke", "100", "µm", "50", "(0|0) (30|40)" },
                { 2, "Verbundstrecke", "5.656854249", "µm", "2.828427125", "(0|0) (1|1) (2|2)" },
                { 3, "Eckige Fläche", "400", "µm²", "100", "(0|0) (10|0) (10|10) (0|10)" },
                { 4, "Winkel", "261.8698976", "°", "", "(0|0) (3|0) (4|7)" },
                { 5, "Pfeil", "", "", "", "(1|2) (3|4)" },
                { 6, "Text", "", "", "", "(5|6)", kLabel },
                { 7, "Runde Fläche", "24", "µm²", "6", "(0|0) (4|0) (0|3)" },
            },
            {
                { 0, "Referenzmessung", "500", "px", "500", "(0|0) (300|400)" },
                { 1, "Separate Strecke", "50", "px", "50", "(0|0) (30|40)" },
                { 2, "Verbundstrecke", "2.828427125", "px", "2.828427125", "(0|0) (1|1) (2|2)" },
                { 3, "Eckige Fläche", "100", "px²", "100", "(0|0) (10|0) (10|10) (0|10)" },
                { 4, "Winkel", "261.8698976", "°", "", "(0|0) (3|0) (4|7)" },
                { 5, "Pfeil", "", "", "", "(1|2) (3|4)" },
                { 6, "Text", "", "", "", "(5|6)", kLabel },
                { 7, "Runde Fläche", "6", "px²", "6", "(0|0) (4|0) (0|3)" },
            } }),
    [](const ::testing::TestParamInfo<LocaleCase>& info) { return info.param.name; });

// Four measurements are unfinished and dropped: the reference, the one-legged angle, the arrow and
// the last line. They use up no number, so the finished line gets 1 and the chain 2. The chain's
// own open third row adds nothing: 5 + 5 gives 10 pixels. With no finished reference the unit is
// "px" and not the "mm" passed in.
TEST(CsvExport, MeasurementsStillBeingMadeAndAnOpenReferenceAreLeftOut)
{
    const NumberTexts numbers;
    MeasurementTable table;
    fill(table,
        {
            { "Referenzmessung", "0", "0" },
            { "Separate Strecke", "0", "0", "30", "40" },
            { "Winkel", "0", "0", "3", "0" },
            { "Pfeil", "1", "2" },
            { "Verbundstrecke", "0", "0", "3", "4" },
            { "", "3", "4", "6", "8" },
            { "", "6", "8" },
            { "Separate Strecke", "5", "5" },
        },
        numbers);

    // A chain still being drawn counts its finished segments.
    expectEntries(exportedMeasurements(table, "mm", numbers),
        {
            { 1, "Separate Strecke", "50", "px", "50", "(0|0) (30|40)" },
            { 2, "Verbundstrecke", "10", "px", "10", "(0|0) (3|4) (6|8)" },
        });
}

// The values come from the points, whatever columns 5 and 6 hold; a point
// that is no number fails.
TEST(CsvExport, ChainTotalComesFromThePointsAndAnUnreadablePointFails)
{
    const NumberTexts numbers;
    MeasurementTable table;
    fill(table,
        { { "Referenzmessung", "0", "0", "10", "0", "", "1" },
            { "Verbundstrecke", "0", "0", "3", "4" } },
        numbers);
    table.setCell(Distance, 2, "abc");
    table.setCell(RealLength, 2, "abc");
    const std::vector<ExportedMeasurement> entries = exportedMeasurements(table, "mm", numbers);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].value, "0,5");
    EXPECT_EQ(entries[1].pixelValue, "5");
    table.setCell(Y2, 2, "4a");
    EXPECT_THROW(exportedMeasurements(table, "mm", numbers), ConversionError);
}

struct FieldCase {
    const char* text;
    char separator;
    const char* field;
};

TEST(CsvExport, GroupsOfNoKindOrUnreadablePointsKeepTheTablesTexts)
{
    const NumberTexts numbers(QLatin1Char('.'));
    MeasurementTable table;
    fill(table,
        {
            { "Referenzmessung", "0", "0", "10", "0" },
            { "Unbekannt", "1", "1", "2", "2" },
            { "", "3", "3", "4", "4" },
            { "Referenzmessung", "5", "5", "6", "6" },
            { "Separate Strecke", "+7", " 8", "9", "10" },
            { "Pfeil", "abc", "1", "2", "3" },
            { "Eckige Fläche", "0", "0" },
            { "", "4", "0" },
            { "", "4", "3" },
            { "", "" },
            { "", "0", "4" },
            { "Text", "1", "2", "" },
        },
        numbers);

    // A kind the program does not know and a second reference are no
    // measurements; the points are written as the cells spell them, and an
    // area ends at its first row without a point.
    expectEntries(exportedMeasurements(table, "mm", numbers),
        {
            { 0, "Referenzmessung", "10", "px", "10", "(0|0) (10|0)" },
            { 1, "Separate Strecke", "2.828427125", "px", "2.828427125", "(+7| 8) (9|10)" },
            { 2, "Pfeil", "", "", "", "(abc|1) (2|3)" },
            { 3, "Eckige Fläche", "6", "px²", "6", "(0|0) (4|0) (4|3)" },
            { 4, "Text", "", "", "", "(1|2)" },
        });
}

TEST(CsvExport, TheShapesOfTheOtherExportsAreItsMeasurements)
{
    const NumberTexts numbers(QLatin1Char('.'));
    MeasurementTable table;
    fill(table,
        {
            { "Referenzmessung", "0", "0", "10", "0" },
            { "Unbekannt", "1", "1", "2", "2" },
            { "", "3", "3", "4", "4" },
            { "Referenzmessung", "5", "5", "6", "6" },
            { "Separate Strecke", "+7", " 8", "9", "10" },
            { "Pfeil", "1", "1", "2", "3" },
            { "Eckige Fläche", "0", "0" },
            { "", "4", "0" },
            { "", "4", "3" },
            { "", "" },
            { "", "0", "4" },
            { "Text", "1", "2", "" },
        },
        numbers);

    const std::vector<ExportedMeasurement> exported = exportedMeasurements(table, "mm", numbers);
    const std::vector<MeasurementShape> shapes = measurementShapes(table, "mm", numbers);
    const std::vector<std::vector<QPoint>> points
        = { { { 0, 0 }, { 10, 0 } }, { { 7, 8 }, { 9, 10 } }, { { 1, 1 }, { 2, 3 } },
              { { 0, 0 }, { 4, 0 }, { 4, 3 } }, { { 1, 2 } } };
    const int firstRows[] = { 1, 5, 6, 7, 12 };
    ASSERT_EQ(exported.size(), points.size());
    ASSERT_EQ(shapes.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shapes[i].number, exported[i].number);
        EXPECT_EQ(shapes[i].kind, exported[i].kind);
        EXPECT_EQ(shapes[i].firstRow, firstRows[i]);
        EXPECT_EQ(shapes[i].points, points[i]);
    }
}

// A field is quoted when it holds the separator, a quote, CR or LF, and inner quotes are doubled:
// 12" Zoll becomes "12"" Zoll". A comma therefore matters only when it is the separator.
TEST(CsvExport, FieldsAreQuotedByRfc4180)
{
    const FieldCase cases[] = {
        { "Separate Strecke", ';', "Separate Strecke" },
        { "2,5", ';', "2,5" },
        { "2,5", ',', "\"2,5\"" },
        { "a;b", ';', "\"a;b\"" },
        { "a;b", ',', "a;b" },
        { "12\" Zoll", ',', "\"12\"\" Zoll\"" },
        { "Zeile 1\r\nZeile 2", ';', "\"Zeile 1\r\nZeile 2\"" },
        { "nur\nLF", ';', "\"nur\nLF\"" },
        { "nur\rCR", ',', "\"nur\rCR\"" },
        { "", ';', "" },
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(csvField(QString::fromUtf8(c.text), QLatin1Char(c.separator)),
            QString::fromUtf8(c.field))
            << c.text;
    }
}

TEST(CsvExport, SeparatorFollowsTheDecimalSeparator)
{
    EXPECT_EQ(csvSeparator(NumberTexts(QLatin1Char(','))), QLatin1Char(';'));
    EXPECT_EQ(csvSeparator(NumberTexts(QLatin1Char('.'))), QLatin1Char(','));
}

TEST(CsvExport, FileIsUtf8WithByteOrderMarkHeaderAndCrLfLines)
{
    const NumberTexts numbers;
    MeasurementTable table;
    fill(table,
        { { "Referenzmessung", "0", "0", "8", "0", "", "1" },
            { "Separate Strecke", "0", "0", "1", "0" }, { "Text", "5", "6", "a;\"b\"\r\nc" } },
        numbers);

    EXPECT_EQ(measurementsCsv(table, "µm", numbers),
        QByteArray("\xEF\xBB\xBF"
                   "Nr.;Art;Wert;Einheit;Wert in Pixeln;Punkte;Text\r\n"
                   "0;Referenzmessung;1;\xC2\xB5m;8;(0|0) (8|0);\r\n"
                   "1;Separate Strecke;0,125;\xC2\xB5m;1;(0|0) (1|0);\r\n"
                   "2;Text;;;;(5|6);\"a;\"\"b\"\"\r\nc\"\r\n"));
}

// Rounded once: the values come from the points and the reference, not from
// the table's hundredths, and keep 10 significant digits.
TEST(CsvExport, ValuesAreComputedFromUnroundedPointsAndCalibration)
{
    const NumberTexts numbers;
    const struct {
        const char* name;
        QList<Row> rows;
        // Column 6 of the measurements as the table shows them.
        QStringList table;
        QStringList values;
        QStringList pixelValues;
    } cases[] = {
        { "0.0123 mm a pixel",
            { { "Referenzmessung", "0", "0", "1000", "0", "", "12,3" },
                { "Separate Strecke", "0", "0", "1", "0" },
                { "Separate Strecke", "0", "0", "3", "0" },
                { "Separate Strecke", "0", "0", "1", "1" }, { "Eckige Fläche", "0", "0" },
                { "", "10", "0" }, { "", "10", "10" }, { "", "0", "10" } },
            { "0,01", "0,04", "0,02", "0,02" },
            { "12,3", "0,0123", "0,0369", "0,01739482682", "0,015129" },
            { "1000", "1", "3", "1,414213562", "100" } },
        // The reference's own length is √10 pixels, not the 3,16 of its column 5.
        { "a reference of no whole length",
            { { "Referenzmessung", "0", "0", "3", "1", "", "1" },
                { "Separate Strecke", "0", "0", "10", "0" } },
            { "3,16" }, { "1", "3,16227766" }, { "3,16227766", "10" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeasurementTable table;
        fill(table, c.rows, numbers);
        QStringList shown;
        for (int row = 2; row < table.rows(); ++row)
            if (!table.cell(RealLength, row).isEmpty())
                shown.append(table.cell(RealLength, row));
        EXPECT_EQ(shown, c.table);
        QStringList values;
        QStringList pixelValues;
        for (const ExportedMeasurement& entry : exportedMeasurements(table, "mm", numbers)) {
            values.append(entry.value);
            pixelValues.append(entry.pixelValue);
        }
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(pixelValues, c.pixelValues);
        // The file writes them as they are.
        const QString csv = QString::fromUtf8(measurementsCsv(table, "mm", numbers));
        EXPECT_TRUE(csv.contains(u';' + c.values.last() + QStringLiteral(";mm")))
            << csv.toStdString();
    }
}

TEST(CsvExport, EmptyTableGivesTheHeaderOnly)
{
    const NumberTexts numbers(QLatin1Char('.'));
    MeasurementTable table;
    table.writeHeader();
    EXPECT_EQ(measurementsCsv(table, QString(), numbers),
        QByteArray("\xEF\xBB\xBFNr.,Art,Wert,Einheit,Wert in Pixeln,Punkte,Text\r\n"));
}

TEST(CsvExport, FileNameGetsTheCsvSuffixOnce)
{
    EXPECT_EQ(csvFilePath("/tmp/Messwerte"), "/tmp/Messwerte.csv");
    EXPECT_EQ(csvFilePath("/tmp/Messwerte.csv"), "/tmp/Messwerte.csv");
    EXPECT_EQ(csvFilePath("/tmp/Messwerte.CSV"), "/tmp/Messwerte.CSV");
    EXPECT_EQ(csvFilePath("/tmp/Messwerte.txt"), "/tmp/Messwerte.txt.csv");
}

// Python's csv module, as a spreadsheet of the locale would: the separator of
// the locale, the byte-order mark taken as the encoding's, RFC 4180 quotes.
QJsonArray readWithPython(const QString& path, QChar separator)
{
    // newline='' keeps CR LF inside quoted fields, strict=True turns malformed quoting into an
    // error, and utf-8-sig drops the byte-order mark, which would otherwise stick to "Nr.".
    const QString script
        = QStringLiteral("import csv, json, sys\n"
                         "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                         "    rows = list(csv.reader(f, delimiter=sys.argv[2], strict=True))\n"
                         "json.dump(rows, sys.stdout)\n");
    QProcess python;
    python.start(QStringLiteral(MENSORIX_PYTHON3),
        { QStringLiteral("-c"), script, path, QString(separator) });
    // waitForFinished also returns false when Python could not start or takes over 60 seconds. The
    // failure is recorded and an empty array returned, so the caller's row count check stops the
    // test.
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit
        || python.exitCode() != 0) {
        ADD_FAILURE() << "python3 failed: " << python.errorString().toStdString() << "\n"
                      << python.readAllStandardError().toStdString();
        return {};
    }
    // json.dump escapes everything outside ASCII by default, so the output encoding of Python does
    // not matter.
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// Reuses LocaleCase but leaves both entry lists empty, because the expected fields come from
// exportedMeasurements.
class ForeignReader : public ::testing::TestWithParam<LocaleCase> { };

TEST_P(ForeignReader, PythonCsvReadsEveryFieldBack)
{
    const LocaleCase& locale = GetParam();
    const NumberTexts numbers(locale.decimalSeparator);
    MeasurementTable table;
    fill(table, everyKind("1000", QString::fromUtf8(locale.angleText), kLabel), numbers);
    // A unit with both separators and a quote needs quoting in either locale.
    const QString unit = QStringLiteral("m\"m;,");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Messwerte.csv");
    writeFileBytes(path, measurementsCsv(table, unit, numbers));

    const QJsonArray rows = readWithPython(path, csvSeparator(numbers));
    const std::vector<ExportedMeasurement> entries = exportedMeasurements(table, unit, numbers);
    ASSERT_EQ(rows.size(), qsizetype(entries.size()) + 1);
    EXPECT_EQ(rows.at(0).toVariant().toStringList(),
        QStringList({ "Nr.", "Art", "Wert", "Einheit", "Wert in Pixeln", "Punkte", "Text" }));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ExportedMeasurement& e = entries[i];
        EXPECT_EQ(rows.at(qsizetype(i) + 1).toVariant().toStringList(),
            QStringList({ QString::number(e.number), e.kind, e.value, e.unit, e.pixelValue,
                e.points, e.text }));
    }
    // The values read as numbers of the locale.
    const QStringList chain = rows.at(3).toVariant().toStringList();
    EXPECT_DOUBLE_EQ(numbers.toReal(chain.at(2)), 5.656854249);
    EXPECT_EQ(chain.at(3), unit);
    EXPECT_EQ(rows.at(7).toVariant().toStringList().at(6), kLabel);
}

INSTANTIATE_TEST_SUITE_P(CsvExport, ForeignReader,
    ::testing::Values(LocaleCase { "German", QLatin1Char(','), "261,87° ", {}, {} },
        LocaleCase { "English", QLatin1Char('.'), "261.87° ", {}, {} }),
    [](const ::testing::TestParamInfo<LocaleCase>& info) { return info.param.name; });

// The pixels of the export are the picture's own, which the table holds at
// every zoom: a triangle of 5000 pixels² of a 1000-pixel-wide picture and its
// corners are written as the table has them.
TEST(CsvImagePixels, TheTablesPointsAndPixelValuesAreThePicturesPixels)
{
    const NumberTexts numbers(QLatin1Char(','));
    MeasurementTable measured;
    fill(measured,
        { { "Referenzmessung", "0", "0", "1000", "0", "", "10" }, { "Eckige Fläche", "100", "100" },
            { "", "200", "100" }, { "", "100", "200" },
            { "Separate Strecke", "100", "100", "400", "500" } },
        numbers);
    const std::vector<ExportedMeasurement> entries = exportedMeasurements(measured, "mm", numbers);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].pixelValue, "1000");
    EXPECT_EQ(entries[0].points, "(0|0) (1000|0)");
    EXPECT_EQ(entries[1].pixelValue, "5000");
    EXPECT_EQ(entries[1].points, "(100|100) (200|100) (100|200)");
    EXPECT_EQ(entries[2].pixelValue, "500");
    EXPECT_EQ(entries[2].points, "(100|100) (400|500)");
    EXPECT_EQ(entries[1].value, "0,5");
    EXPECT_EQ(entries[2].value, "5");
}

} // namespace
