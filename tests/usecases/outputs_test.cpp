#include "files/textfile.h"
#include "model/measurementkind.h"
#include "output/lengthexport.h"
#include "output/quotientreport.h"
#include "output/statistics.h"
#include "session/session.h"
#include "usecases/outputs.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

const NumberTexts kComma(QLatin1Char(','));

// A 40 x 30 picture shown at 200 % with a reference and one segment.
class OutputsTest : public ::testing::Test {
protected:
    OutputsTest()
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::white);
        session.startImage(picture);
        session.setZoom(200);
        session.setReferenceWidth(40);
        session.setUnit(QStringLiteral("mm"));
        const QList<QStringList> rows = { { kindReference, "0", "0", "20", "0", "20", "2" },
            { kindSeparateSegment, "5", "5", "5", "25" }, {} };
        session.table.setRows(int(rows.size()) + 1);
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < rows[row].size(); ++column)
                session.table.setCell(column, row + 1, rows[row][column]);
        }
        session.table.recompute(session.numbers);
        shown.zoomPercent = 200;
        shown.referenceWidth = 40;
        shown.unit = QStringLiteral("mm");
    }

    QTemporaryDir work;
    Session session { work.path(), kComma };
    RenderInputs shown;
};

TEST_F(OutputsTest, TheMeasuredImageIsSavedAtTheSizeChosenWhichIsRemembered)
{
    const struct {
        SavedSize size;
        QSize written;
    } cases[] = { { SavedSize::Original, QSize(40, 30) }, { SavedSize::AsShown, QSize(80, 60) } };
    for (const auto& c : cases) {
        EXPECT_EQ(savedPictureSize(session, shown, c.size), c.written);
        const QString written = saveMeasuredImage(session, shown, c.size, work.filePath("bild.bmp"),
            ImageFileType::Bitmap, [](int, int) { return true; });
        ASSERT_FALSE(written.isEmpty());
        EXPECT_EQ(QImage(written).size(), c.written);
        EXPECT_EQ(lastSavedSize(session), c.size);
    }
    // Cancelled: no file, and the size chosen before stays remembered.
    const QString cancelled = saveMeasuredImage(session, shown, SavedSize::Original,
        work.filePath("abgebrochen.bmp"), ImageFileType::Bitmap, [](int, int) { return false; });
    EXPECT_TRUE(cancelled.isEmpty());
    EXPECT_FALSE(QFile::exists(work.filePath("abgebrochen.bmp")));
    EXPECT_EQ(lastSavedSize(session), SavedSize::AsShown);
}

TEST_F(OutputsTest, TheCsvExportWritesTheStatisticsBesideIt)
{
    const CsvExport csv = csvExport(session);
    const QString path = work.filePath("messwerte.csv");
    csv.write(path);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), csv.measurements);
    EXPECT_TRUE(csv.measurements.contains("Separate Strecke"));
    QFile statistics(statisticsCsvPath(path));
    ASSERT_TRUE(statistics.open(QIODevice::ReadOnly));
    EXPECT_EQ(statistics.readAll(), csv.statistics);
}

// The length export and the quotient report write the lines the table gives;
// a report with nothing to pair is refused with its message and writes nothing.
TEST_F(OutputsTest, TheTextExportsWriteTheTablesLinesOrSayWhyNot)
{
    const TextExport lengths = lengthExport(session);
    EXPECT_EQ(lengths.lines, lengthExportLines(session.table, "mm"));
    EXPECT_TRUE(lengths.refusal.isEmpty());
    lengths.write(work.filePath("laengen.txt"));
    EXPECT_EQ(readTextFile(work.filePath("laengen.txt")), lengths.lines);

    // One segment: a length without its width.
    const TextExport odd = quotientExport(session);
    EXPECT_EQ(odd.refusal, quotientReportMessage(QuotientReportStatus::OddValueCount));
    EXPECT_TRUE(odd.lines.isEmpty());

    session.table.setRows(5);
    const QStringList width = { kindSeparateSegment, "10", "5", "20", "5" };
    for (int column = 0; column < width.size(); ++column)
        session.table.setCell(column, 3, width[column]);
    session.table.recompute(session.numbers);
    const TextExport report = quotientExport(session);
    EXPECT_TRUE(report.refusal.isEmpty()) << report.refusal.toStdString();
    EXPECT_EQ(report.lines, quotientReport(session.table, "mm", session.numbers).lines);
    report.write(work.filePath("quotienten.txt"));
    EXPECT_EQ(readTextFile(work.filePath("quotienten.txt")), report.lines);
}

} // namespace
