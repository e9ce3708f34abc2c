#include "files/measurementfile.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "support/testfiles.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

const NumberTexts kComma(QLatin1Char(','));
const NumberTexts kPoint(QLatin1Char('.'));

// The same measurements as a session under these number texts holds them: a
// reference, a segment, an angle, an area, a text label that reads like a
// number, and the open row.
MeasurementState measurementsIn(const NumberTexts& numbers)
{
    // Only values passed through real() change with the separator. The label "1,5" below is a
    // plain literal and must keep its comma even under kPoint, which shows that text is not
    // converted as a number.
    const auto real = [&numbers](double value) { return numbers.real(value); };
    MeasurementState state;
    state.referenceWidth = 900;
    state.unit = QStringLiteral("µm");
    state.shownUnit = QStringLiteral("µm");
    state.column6Header = QStringLiteral("entspricht [µm]");
    state.scaleBarText = real(2.5);
    // A row with an empty first cell carries on the measurement above it. The area takes three
    // rows, one per corner: (-5, 0), (10, 0) and (10, 10) give 15 * 10 / 2 = 75 square pixels.
    // With 21.4 µm for 100 pixels that is 75 * 0.214 * 0.214, about 3.43, and the segment of 50
    // pixels is 10.7 µm.
    state.rows = {
        { kindReference, "10", "20", "110", "20", real(100), real(21.4) },
        { kindSeparateSegment, "0", "0", "30", "40", real(50), real(10.7) },
        { kindAngle, "50", "200", "100", "200", "", "" },
        { "", "100", "200", "100", "250", real(270.5) + QStringLiteral("° "), "" },
        { kindPolygonArea, "-5", "0", "", "", real(75), real(3.43) },
        { "", "10", "0", "", "", "", "" },
        { "", "10", "10", "", "", "", "" },
        { kindText, "5", "6", "1,5", "", "", "" },
        { "", "", "", "", "", "", "" },
    };
    return state;
}

MeasurementFile sampleContent(const QString& imagePath)
{
    MeasurementFile content;
    content.imagePath = imagePath;
    content.imageSha256 = QByteArray(64, 'a');
    content.state = measurementsIn(kComma);
    // Inserting at size() - 1 keeps the open row last. The text mixes a real line break and tab
    // with a literal backslash followed by n, so the round trip succeeds only if the escaping
    // keeps the two apart.
    content.state.rows.insert(content.state.rows.size() - 1,
        { kindText, "7", "8", "Zeile 1\r\nZeile\t2 \\n kein Umbruch Ä ß 😀", "", "", "" });
    return content;
}

// What a redraw does with the cells: it throws for one it cannot read.
void recompute(const MeasurementState& state, const NumberTexts& numbers)
{
    MeasurementTable table;
    // The loop fills the table from row 1 and leaves row 0 alone, hence one row more than the
    // state has and rows[row - 1] as the source.
    table.setRows(int(state.rows.size()) + 1);
    for (int row = 1; row < table.rows(); ++row) {
        for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
            table.setCell(column, row, state.rows[row - 1][column]);
    }
    table.recompute(numbers);
}

// The image path is absolute in memory but relative to the measurement file's folder on disk: seen
// from bilder/messungen, the image in bilder is "../probe 1.jpg". Reading resolves it against the
// folder the file lies in now, so it compares equal at first and follows the move later.
TEST(MeasurementFile, RoundTripKeepsEveryCellAndFindsTheImageRelativeToTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("bilder/messungen"));
    const QString image = dir.filePath("bilder/probe 1.jpg");
    const MeasurementFile written = sampleContent(image);
    const QString path = dir.filePath("bilder/messungen/probe.mxm");
    writeMeasurementFile(path, written);
    EXPECT_EQ(readMeasurementFile(path, kComma), written);
    EXPECT_TRUE(fileBytes(path).startsWith("Mensorix-Messungen 1\nBild\t../probe 1.jpg\n"));

    // The folder moved as a whole still finds its image.
    QTemporaryDir other;
    ASSERT_TRUE(QDir().rename(dir.filePath("bilder"), other.filePath("kopie")));
    EXPECT_EQ(readMeasurementFile(other.filePath("kopie/messungen/probe.mxm"), kComma).imagePath,
        other.filePath("kopie/probe 1.jpg"));
}

// The expected digest is the standard SHA-256 test value for "abc". A missing file must throw
// rather than yield the digest of empty input.
TEST(MeasurementFile, Sha256OfAFileIsItsLowerCaseHexDigest)
{
    QTemporaryDir dir;
    putFile(dir.filePath("abc"), "abc");
    EXPECT_EQ(sha256OfFile(dir.filePath("abc")),
        "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_THROW(sha256OfFile(dir.filePath("fehlt")), FileError);
}

// The decimal separator NumberTexts::system() gives under LANG=<name>.UTF-8.
NumberTexts numbersOfLocale(const char* name)
{
    return NumberTexts(QLocale(QString::fromLatin1(name)).decimalPoint().at(0));
}

// Three writers, each with the two other locales as readers, make six pairs. The state read must
// equal what a session under the reader's locale would hold itself, so 21,4 saved under de_DE
// appears as 21.4 under C.
TEST(MeasurementFile, ASessionSavedUnderOneLocaleOpensUnderAnotherWithItsSeparator)
{
    const struct {
        const char* name;
        char separator;
    } locales[] = { { "C", '.' }, { "de_DE", ',' }, { "en_US", '.' } };
    QTemporaryDir dir;
    QByteArray firstBytes;
    for (const auto& writer : locales) {
        const NumberTexts writing = numbersOfLocale(writer.name);
        // Guards the premise: if QLocale gave another separator for this name, the comparisons
        // below would test the wrong pair.
        ASSERT_EQ(writing.decimalSeparator(), QLatin1Char(writer.separator)) << writer.name;
        const QString path = dir.filePath(QStringLiteral("%1.mxm").arg(writer.name));
        writeMeasurementFile(
            path, { dir.filePath("a.jpg"), QByteArray(64, 'a'), measurementsIn(writing) });
        // The same bytes whoever wrote them, numbers with a point.
        const QByteArray bytes = fileBytes(path);
        // The first writer, C, sets the reference that de_DE and en_US are compared with in the
        // next two rounds.
        if (firstBytes.isEmpty())
            firstBytes = bytes;
        EXPECT_EQ(bytes, firstBytes) << writer.name;
        EXPECT_TRUE(bytes.contains("\t21.4\n") && bytes.contains("\t270.5\xC2\xB0 \t"))
            << bytes.toStdString();

        for (const auto& reader : locales) {
            if (&reader == &writer)
                continue;
            SCOPED_TRACE(std::string(writer.name) + " -> " + reader.name);
            const NumberTexts reading = numbersOfLocale(reader.name);
            const MeasurementState read = readMeasurementFile(path, reading).state;
            EXPECT_EQ(read, measurementsIn(reading));
            EXPECT_NO_THROW(recompute(read, reading));
        }
    }
}

TEST(MeasurementFile, AFileWrittenWithCommasReadsUnderAPointLocale)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("alt.mxm");
    // These bytes spell out measurementsIn(kComma) by hand. The literal is split before "che"
    // because a hex escape takes in all hex digits that follow, so the c would otherwise join
    // \xA4.
    putFile(path,
        "Mensorix-Messungen 1\nBild\ta.jpg\nSHA-256\t" + QByteArray(64, 'a')
            + "\nReferenzbreite\t900\nEinheit\t\xC2\xB5m\nEinheit der Beschriftung\t\xC2\xB5m\n"
              "Spalte 6\tentspricht [\xC2\xB5m]\nMa\xC3\x9Fstabsbalken\t2,5\nZeilen\t9\n"
              "Referenzmessung\t10\t20\t110\t20\t100\t21,4\n"
              "Separate Strecke\t0\t0\t30\t40\t50\t10,7\n"
              "Winkel\t50\t200\t100\t200\t\t\n"
              "\t100\t200\t100\t250\t270,5\xC2\xB0 \t\n"
              "Eckige Fl\xC3\xA4"
              "che\t-5\t0\t\t\t75\t3,43\n"
              "\t10\t0\t\t\t\t\n"
              "\t10\t10\t\t\t\t\n"
              "Text\t5\t6\t1,5\t\t\t\n"
              "\t\t\t\t\t\t\n");
    EXPECT_EQ(readMeasurementFile(path, kPoint).state, measurementsIn(kPoint));
}

// Names and classes come after the rows, each through the escapes of the
// cells, and read the same in every locale; work without them is written as
// it always was, and a file without them (every older one) reads as no name
// and the default class.
TEST(MeasurementFile, NamesAndClassesFollowTheRowsOnlyWhereAMeasurementHasOne)
{
    const char* const locales[] = { "C", "de_DE", "en_US" };
    QTemporaryDir dir;
    QByteArray firstBytes;
    for (const char* writer : locales) {
        MeasurementState state = measurementsIn(numbersOfLocale(writer));
        const QString plainPath = dir.filePath(QStringLiteral("ohne-%1.mxm").arg(writer));
        writeMeasurementFile(plainPath, { dir.filePath("a.jpg"), QByteArray(64, 'a'), state });
        // Ids alone, and entries with nothing in them, are no names.
        state.identities = { { 0, 7, QString(), QString() }, { 1, 8, QString(), QString() } };
        const QString unnamedPath = dir.filePath(QStringLiteral("leer-%1.mxm").arg(writer));
        writeMeasurementFile(unnamedPath, { dir.filePath("a.jpg"), QByteArray(64, 'a'), state });
        EXPECT_EQ(fileBytes(unnamedPath), fileBytes(plainPath));
        EXPECT_FALSE(fileBytes(plainPath).contains("Namen und Klassen"));

        state.identities = { { 7, 3, QString(), "Kern" }, { 1, 9, "Strecke\t1\nÄ", QString() },
            { 2, 4, "Winkel", "Rand \\ außen" }, { 3, 5, "keine Messung", "fort" } };
        const QString path = dir.filePath(QStringLiteral("mit-%1.mxm").arg(writer));
        writeMeasurementFile(path, { dir.filePath("a.jpg"), QByteArray(64, 'a'), state });
        const QByteArray bytes = fileBytes(path);
        if (firstBytes.isEmpty())
            firstBytes = bytes;
        EXPECT_EQ(bytes, firstBytes) << writer;
        EXPECT_TRUE(bytes.startsWith(fileBytes(plainPath)));
        EXPECT_EQ(bytes.mid(fileBytes(plainPath).size()),
            "Namen und Klassen\t3\n2\tStrecke\\t1\\n\xC3\x84\t\n3\tWinkel\tRand "
            "\\\\ au\xC3\x9F"
            "en\n8\t\tKern\n");
        for (const char* reader : locales) {
            SCOPED_TRACE(std::string(writer) + " -> " + reader);
            const NumberTexts reading = numbersOfLocale(reader);
            const MeasurementState read = readMeasurementFile(path, reading).state;
            MeasurementState expected = measurementsIn(reading);
            expected.identities = state.identities;
            EXPECT_EQ(read, expected);
            ASSERT_EQ(read.identities.size(), 3);
            EXPECT_EQ(read.identities[0].row, 1);
            EXPECT_EQ(read.identities[0].id, 0u) << "the table gives the ids";
            EXPECT_EQ(read.identities[0].name, "Strecke\t1\nÄ");
            EXPECT_EQ(read.identities[1].className, "Rand \\ außen");
            EXPECT_TRUE(readMeasurementFile(plainPath, reading).state.identities.isEmpty());
        }
    }
}

// Lines 1 to 9 are the head with the reference width and the row count; the
// rows start at line 10.
QByteArray fileWithRows(const QByteArray& width, const QList<QByteArray>& rows, int declared = -1)
{
    return "Mensorix-Messungen 1\nBild\ta.jpg\nSHA-256\t" + QByteArray(64, 'a')
        + "\nReferenzbreite\t" + width
        + "\nEinheit\t\nEinheit der Beschriftung\t\nSpalte 6\tentspricht\nMa\xC3\x9F"
          "stabsbalken\t0\nZeilen\t"
        + QByteArray::number(declared < 0 ? rows.size() : declared) + '\n'
        + (rows.isEmpty() ? QByteArray() : rows.join('\n') + '\n');
}

const QByteArray kReferenceRow = "Referenzmessung\t10\t20\t110\t20\t100\t15";
const QByteArray kOpenRow = "\t\t\t\t\t\t";

// The reference, then an area of `vertices` rows, then the open row.
QByteArray fileWithArea(int vertices)
{
    QList<QByteArray> rows = { kReferenceRow,
        "Eckige Fl\xC3\xA4"
        "che\t0\t0\t\t\t\t" };
    for (int i = 1; i < vertices; ++i)
        rows.append(
            "\t" + QByteArray::number(i % 2) + "\t" + QByteArray::number(i / 2 % 7) + "\t\t\t\t");
    rows.append(kOpenRow);
    return fileWithRows("900", rows);
}

// The reference, then `count` separate segments of two points each.
QByteArray fileWithSegments(int count)
{
    QList<QByteArray> rows = { kReferenceRow };
    for (int i = 0; i < count; ++i)
        rows.append("Separate Strecke\t0\t0\t1\t1\t\t");
    return fileWithRows("900", rows);
}

// The reference, a segment and the open row, then the section of names and
// classes from its count on.
QByteArray fileWithNames(const QByteArray& section)
{
    return fileWithRows(
               "900", { kReferenceRow, "Separate Strecke\t0\t0\t30\t40\t50\t7,5", kOpenRow })
        + "Namen und Klassen\t" + section + '\n';
}

struct FileCase {
    const char* name;
    QByteArray bytes;
    int line; // of the refusal; 0 for a file that reads
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// dumping the bytes.
void PrintTo(const FileCase& file, std::ostream* out)
{
    *out << file.name;
}

class MeasurementFileCheck : public testing::TestWithParam<FileCase> { };

// A refused file gives one error naming it and the line; an accepted one
// holds nothing that a redraw could not read.
TEST_P(MeasurementFileCheck, RefusesWhatARedrawCouldNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("messung.mxm");
    putFile(path, GetParam().bytes);
    // Both separators are tried because neither the verdict nor the line blamed may depend on the
    // reader's locale.
    for (const NumberTexts& numbers : { kComma, kPoint }) {
        if (GetParam().line == 0) {
            const MeasurementState state = readMeasurementFile(path, numbers).state;
            EXPECT_NO_THROW(recompute(state, numbers));
            continue;
        }
        try {
            readMeasurementFile(path, numbers);
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            const QString expected
                = QStringLiteral("Die Messungsdatei \"%1\" kann nicht gelesen werden: Zeile %2: ")
                      .arg(QDir::toNativeSeparators(path))
                      .arg(GetParam().line);
            EXPECT_TRUE(error.message().startsWith(expected)) << error.message().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MeasurementFile, MeasurementFileCheck,
    testing::Values(FileCase { "Empty", "", 1 },
        FileCase { "ForeignFile", "Referenzstrecke anzeigen?\r\n1\r\n", 1 },
        FileCase { "LaterVersion", "Mensorix-Messungen 2\n", 1 },
        FileCase { "NotUtf8", "Mensorix-Messungen 1\n\xB5m\n", 1 },
        FileCase { "BadHash", "Mensorix-Messungen 1\nBild\ta.jpg\nSHA-256\txyz\n", 3 },
        FileCase { "MissingKey", "Mensorix-Messungen 1\nBild\ta.jpg\nEinheit\tmm\n", 3 },
        FileCase { "ReferenceWidthNoNumber", fileWithRows("breit", { kOpenRow }), 4 },
        FileCase { "ReferenceWidthNegative", fileWithRows("-5", { kOpenRow }), 4 },
        FileCase { "ReferenceWidthZeroWithPoints", fileWithRows("0", { kReferenceRow }), 4 },
        FileCase { "ReferenceWidthZeroWithATextLabel",
            fileWithRows("0", { kOpenRow, "Text\t5\t6\tHallo\t\t\t" }), 4 },
        FileCase { "NoRows", fileWithRows("0", {}), 9 },
        FileCase { "CountTooLarge", fileWithRows("0", { kOpenRow }, 2), 9 },
        FileCase { "CountTooSmall", fileWithRows("900", { kReferenceRow, kOpenRow }, 1), 9 },
        FileCase {
            "CountOfAThousandMillion", fileWithRows("900", { kReferenceRow }, 999999999), 9 },
        FileCase { "RowWithSixCells", fileWithRows("0", { "\t\t\t\t\t" }), 10 },
        FileCase { "UnknownEscape", fileWithRows("0", { "\\x\t\t\t\t\t\t" }), 10 },
        FileCase { "CoordinateBeyondInt",
            fileWithRows(
                "900", { kReferenceRow, "Separate Strecke\t99999999999\t0\t30\t40\t50\t7,5" }),
            11 },
        FileCase { "CoordinateBeyondTheTable",
            fileWithRows("900", { "Referenzmessung\t10\t20\t1000001\t20\t100\t15" }), 10 },
        FileCase { "CoordinateNoNumber",
            fileWithRows("900", { "Referenzmessung\tabc\t20\t110\t20\t100\t15" }), 10 },
        FileCase { "CoordinateNotWhole",
            fileWithRows("900", { "Referenzmessung\t10\t20\t110\t1.5\t100\t15" }), 10 },
        FileCase { "AngleNoNumber",
            fileWithRows("900",
                { kReferenceRow, "Winkel\t50\t200\t100\t200\t\t",
                    "\t100\t200\t100\t250\tabc\xC2\xB0 \t", kOpenRow }),
            12 },
        FileCase { "DegreesOutsideAnAngle",
            fileWithRows("900", { kReferenceRow, "Separate Strecke\t0\t0\t30\t40\t50\xC2\xB0 \t" }),
            11 },
        FileCase { "RealLengthNoNumber",
            fileWithRows("900", { "Referenzmessung\t10\t20\t110\t20\t100\tx" }), 10 },
        // What one file may make: 100 000 points a measurement, a million in
        // all (a separate segment has two), 65 536 characters a text.
        FileCase { "AreaOfMorePointsThanAMeasurementMayHave", fileWithArea(100'001), 100'011 },
        FileCase { "AreaOfAsManyPointsAsAMeasurementMayHave", fileWithArea(100'000), 0 },
        FileCase { "MorePointsThanAFileMayHave", fileWithSegments(500'000), 500'010 },
        FileCase { "TextLongerThanALabelMayBe",
            fileWithRows(
                "900", { kReferenceRow, "Text\t5\t6\t" + QByteArray(65'537, 'a') + "\t\t\t" }),
            11 },
        FileCase { "TextAsLongAsALabelMayBe",
            fileWithRows("900",
                { kReferenceRow, "Text\t5\t6\t" + QByteArray(65'536, 'a') + "\t\t\t", kOpenRow }),
            0 },
        FileCase { "UnitLongerThanATextMayBe",
            fileWithRows("900", { kOpenRow })
                .replace("Einheit\t\n", "Einheit\t" + QByteArray(65'537, 'm') + '\n'),
            5 },
        // Names and classes: lines 10 to 12 are the rows, 13 the count.
        FileCase { "NamesAndClasses", fileWithNames("2\n1\tReferenz\t\n2\tZelle 1\tKern"), 0 },
        FileCase { "NamesOfNoMeasurement", fileWithNames("1\n3\tZelle\tKern"), 14 },
        FileCase { "NamesOfARowBeyondTheTable", fileWithNames("1\n4\tZelle\tKern"), 14 },
        FileCase { "NamesOfRowZero", fileWithNames("1\n0\tZelle\tKern"), 14 },
        FileCase { "NamesOutOfOrder", fileWithNames("2\n2\ta\t\n1\tb\t"), 15 },
        FileCase { "NamesTwiceForOneRow", fileWithNames("2\n2\ta\t\n2\tb\t"), 15 },
        FileCase { "NamesWithTwoFields", fileWithNames("1\n2\tZelle"), 14 },
        FileCase { "NamesCountNoNumber", fileWithNames("viele\n2\tZelle\tKern"), 13 },
        FileCase { "NamesCountTooLarge", fileWithNames("2\n2\tZelle\tKern"), 13 },
        FileCase { "NamesCountTooSmall", fileWithNames("1\n1\ta\t\n2\tb\t"), 13 },
        FileCase { "NamesUnknownEscape", fileWithNames("1\n2\t\\x\t"), 14 },
        FileCase {
            "ClassLongerThanATextMayBe", fileWithNames("1\n2\t\t" + QByteArray(65'537, 'k')), 14 },
        FileCase {
            "NameAsLongAsATextMayBe", fileWithNames("1\n2\t" + QByteArray(65'536, 'n') + "\t"), 0 },
        FileCase { "SomethingElseAfterTheRows",
            fileWithRows("900", { kReferenceRow, kOpenRow }).append("Namen\t1\n"), 9 },
        // Accepted: nothing measured yet, the extremes of the coordinates,
        // a label text in X2, numbers with either separator.
        FileCase { "EmptyTableWithWidthZero", fileWithRows("0", { kOpenRow }), 0 },
        FileCase { "CoordinatesAtTheLimits",
            fileWithRows(
                "900", { "Referenzmessung\t-1000000\t20\t1000000\t+20\t2000000\t15", kOpenRow }),
            0 },
        FileCase { "TextLabel",
            fileWithRows("900", { kReferenceRow, "Text\t5\t-6\tabc\\n1.5\t\t\t", kOpenRow }), 0 },
        FileCase { "PointAndComma",
            fileWithRows("900",
                { "Referenzmessung\t10\t20\t110\t20\t100.0\t1,5E-3",
                    "Winkel\t50\t200\t100\t200\t\t", "\t100\t200\t100\t250\t 90.25\xC2\xB0 \t",
                    "Separate Strecke\t0\t0\t30\t40\t50\t0,75", kOpenRow }),
            0 }),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

} // namespace
