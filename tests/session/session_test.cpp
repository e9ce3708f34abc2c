#include "files/textfile.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "session/imageopening.h"
#include "session/session.h"
#include "support/testfiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

class SessionTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Members are built in this order and destroyed in reverse, so the directory is there before
    // the session and outlives it.
    Session session { dir.path(), NumberTexts(QLatin1Char(',')) };
    QSignalSpy unitChanges { &session, &Session::unitChanged };
};

TEST_F(SessionTest, CalibratedUnitIsCutToFiveCharactersButShownWhole)
{
    session.setCalibratedUnit(QStringLiteral("Mikrometer"));
    EXPECT_EQ(session.currentUnit(), "Mikro");
    EXPECT_EQ(session.shownUnit(), "Mikrometer");
    EXPECT_EQ(session.table.cell(RealLength, 0), "entspricht [Mikrometer]");
    EXPECT_EQ(unitChanges.size(), 1);

    // A stored scale's unit is shown as cut; the length column keeps its header.
    session.setUnit(QStringLiteral("Nanometer"));
    EXPECT_EQ(session.currentUnit(), "Nanom");
    EXPECT_EQ(session.shownUnit(), "Nanom");
    EXPECT_EQ(session.table.cell(RealLength, 0), "entspricht [Mikrometer]");
    EXPECT_EQ(unitChanges.size(), 2);
}

TEST_F(SessionTest, TheReferenceWidthIsThePicturesWidthOnceFixed)
{
    EXPECT_EQ(session.referenceWidth(), 0);
    EXPECT_EQ(session.ensureReferenceWidth(), 0) << "no picture, nothing to count in";
    session.startImage(QImage(640, 20, QImage::Format_RGB32));
    EXPECT_EQ(session.referenceWidth(), 0) << "no reference yet";
    session.setZoom(50);
    EXPECT_EQ(session.ensureReferenceWidth(), 640) << "whatever the zoom";
    session.setReferenceWidth(320);
    EXPECT_EQ(session.ensureReferenceWidth(), 640);
    session.setReferenceWidth(320);
    EXPECT_EQ(session.referenceWidth(), 320);
}

TEST_F(SessionTest, TheDisplaySizeFollowsTheZoomAndAnImageStartsAtItsOwnSize)
{
    EXPECT_FALSE(session.displaySize().isValid()) << "no image, no display picture";
    QImage picture(301, 20, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    session.startImage(picture);
    EXPECT_EQ(session.zoom(), 100);
    EXPECT_EQ(session.displaySize(), QSize(301, 20));

    // Halves round to even, as the display picture is drawn.
    session.setZoom(50);
    EXPECT_EQ(session.displaySize(), QSize(150, 10));
    session.setZoom(500);
    EXPECT_EQ(session.displaySize(), QSize(1505, 100));

    session.startImage(picture);
    EXPECT_EQ(session.zoom(), 100);
    EXPECT_EQ(session.displaySize(), QSize(301, 20));
}

TEST_F(SessionTest, StartingAnImageEmptiesTheTableAndTheOpenSegmentAndCountsInItsWidth)
{
    session.setReferenceWidth(500);
    session.table.setRows(4);
    session.table.setCell(Kind, 1, kindReference);
    session.table.setCell(Kind, 2, kindArrow);
    session.tools.segmentOpen = true;
    session.tools.lastDrawnEnd = QPoint(7, 8);

    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    session.startImage(picture);

    EXPECT_TRUE(session.hasImage());
    EXPECT_EQ(session.source(), picture);
    EXPECT_EQ(session.renderer.wholePicture(), picture);
    EXPECT_EQ(session.table.rows(), MeasurementTable::MinimumRows);
    EXPECT_EQ(session.table.cell(Kind, 1), "");
    EXPECT_FALSE(session.tools.segmentOpen);
    EXPECT_EQ(session.tools.lastDrawnEnd, QPoint(0, 0));
    EXPECT_EQ(session.referenceWidth(), 30);

    // Without a reference there is still none.
    session.setReferenceWidth(0);
    session.startImage(QImage(40, 20, QImage::Format_RGB32));
    EXPECT_EQ(session.referenceWidth(), 0);
}

TEST_F(SessionTest, MeasurementStateRestoresTableReferenceAndUnitsExactly)
{
    session.table.setRows(5);
    session.table.setCell(Kind, 1, kindReference);
    session.table.setCell(X1, 1, "10");
    session.table.setCell(Kind, 2, kindText);
    session.table.setCell(Distance, 2, "Zeile 1\r\nZeile 2");
    session.setReferenceWidth(800);
    session.setCalibratedUnit(QStringLiteral("Mikrometer"));
    const MeasurementState before = session.measurementState();
    // Row 0 holds the column headers, so five table rows make four stored ones.
    EXPECT_EQ(before.rows.size(), 4);
    EXPECT_EQ(before.column6Header, "entspricht [Mikrometer]");

    // What the state holds is changed first, or the restore could pass without writing anything.
    session.clearMeasurements();
    session.table.setRows(9);
    session.setReferenceWidth(100);
    session.setUnit(QStringLiteral("mm"));
    session.tools.segmentOpen = true;
    session.markedRow = 3;

    session.restoreMeasurementState(before);
    EXPECT_EQ(session.measurementState(), before);
    EXPECT_EQ(session.table.rows(), 5);
    EXPECT_EQ(session.shownUnit(), "Mikrometer");
    EXPECT_FALSE(session.tools.segmentOpen);
    // An open segment and a marked row belong to the table that was replaced.
    EXPECT_EQ(session.markedRow, -1);
}

TEST_F(SessionTest, ARedrawTakesTheZoomOnlyOfAReadableTableAndDrawsRegionsAtIt)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    session.startImage(picture);
    session.table.writeHeader();
    session.table.setRows(3);
    const QStringList segment = { "Separate Strecke", "abc", "0", "10", "0" };
    for (int column = 0; column < segment.size(); ++column)
        session.table.setCell(column, 2, segment[column]);
    session.renderer.transientDrawing().invertLine(QPoint(0, 0), QPoint(79, 0));

    // An unreadable table changes nothing, not even the zoom.
    EXPECT_THROW(session.startRedraw(200), ConversionError);
    EXPECT_EQ(session.zoom(), 100);

    session.table.clearRow(2);
    session.startRedraw(200);
    EXPECT_EQ(session.zoom(), 200);
    EXPECT_EQ(session.displaySize(), QSize(80, 40));
    // The new picture has no transient drawing.
    QImage white(80, 40, QImage::Format_RGB32);
    white.fill(Qt::white);
    QImage painted = white;
    session.renderer.transientDrawing().paint(painted, QPoint());
    EXPECT_EQ(painted, white);

    session.startRegionPasses(QSize(50, 30));
    RenderInputs inputs;
    inputs.zoomPercent = session.zoom();
    QImage shown;
    QPoint shownAt(-1, -1);
    session.drawRegion(inputs, QRect(30, 10, 100, 100), [&](const QImage& pixels, QPoint origin) {
        shown = pixels.copy();
        shownAt = origin;
    });
    // Cut to the picture at the zoom.
    EXPECT_EQ(shownAt, QPoint(30, 10));
    ASSERT_EQ(shown.size(), QSize(50, 30));
    EXPECT_EQ(shown.pixel(0, 0), QColor(Qt::red).rgb());
    EXPECT_EQ(shown.pixel(49, 29), QColor(Qt::red).rgb());
}

TEST(ImageFileSize, TheHeaderTellsTheSizeAndAFileOfNoPictureNone)
{
    QTemporaryDir dir;
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString png = dir.filePath("bild.png");
    ASSERT_TRUE(picture.save(png));
    EXPECT_EQ(imageFileSize(png), QSize(7, 5));
    writeFileBytes(dir.filePath("text.png"), "keine Bilddatei");
    EXPECT_FALSE(imageFileSize(dir.filePath("text.png")).isValid());
    EXPECT_FALSE(imageFileSize(dir.filePath("fehlt.png")).isValid());
}

} // namespace

namespace {

TEST_F(SessionTest, APassDrawsWithTheDrawingSettingsOfTheSession)
{
    session.drawing.lineWidth = 4;
    session.drawing.showReference = false;
    session.drawing.whiteLabelBackground = false;
    session.drawing.textLabelFont.setPointSize(14);
    session.drawing.scaleBarStyle = ScaleBarStyle {};
    session.measurementColor = 0x0000FF;
    session.scaleBarText = QStringLiteral("25");
    session.setZoom(150);
    const RenderInputs inputs = session.renderInputs();
    EXPECT_EQ(inputs.lineWidth, 4);
    EXPECT_FALSE(inputs.showReference);
    EXPECT_FALSE(inputs.whiteLabelBackground);
    EXPECT_EQ(inputs.textLabelFont.pointSize(), 14);
    EXPECT_EQ(inputs.defaultLabelFont, session.drawing.defaultLabelFont);
    EXPECT_EQ(inputs.zoomPercent, 150);
    EXPECT_EQ(inputs.scaleBarText, "25");
    EXPECT_EQ(inputs.measurementColor, QColor(Qt::red)) << "the colour value is BGR";
    // A length the field refused draws no bar.
    EXPECT_EQ(session.renderInputs(true).scaleBarText, "0");
}

} // namespace

// Undo and the files keep each group's name and class with its rows, and
// bring back the ids the table gave, also when rows above were deleted.
TEST_F(SessionTest, MeasurementStateKeepsNamesClassesAndIds)
{
    MeasurementTable& table = session.table;
    table.setRows(5);
    table.setCell(Kind, 1, kindReference);
    table.setCell(Kind, 2, kindSeparateSegment);
    table.setCell(Kind, 3, kindArrow);
    const MeasurementId segment = table.idOfGroup(2);
    const MeasurementId arrow = table.idOfGroup(3);
    table.setMeasurementClass(arrow, "Kern");
    table.setMeasurementName(arrow, "Pfeil A");
    const MeasurementState before = session.measurementState();
    ASSERT_EQ(before.namedIdentities().size(), 1);
    EXPECT_EQ(before.namedIdentities()[0].row, 2);

    // Another class is another state; so is the segment deleted.
    table.setMeasurementClass(arrow, "Rand");
    EXPECT_NE(session.measurementState(), before);
    table.clearRow(2);
    table.copyRow(3, 2);
    table.clearRow(3);
    table.setRows(4);
    const MeasurementState deleted = session.measurementState();
    EXPECT_EQ(table.firstRowOf(arrow), 2);

    session.restoreMeasurementState(before);
    EXPECT_EQ(session.measurementState(), before);
    EXPECT_EQ(table.idOfGroup(2), segment);
    EXPECT_EQ(table.idOfGroup(3), arrow);
    EXPECT_EQ(table.measurementClass(arrow), "Kern");
    EXPECT_EQ(table.measurementName(arrow), "Pfeil A");
    session.restoreMeasurementState(deleted);
    EXPECT_EQ(table.idOfGroup(2), arrow);
    EXPECT_EQ(table.measurementClass(arrow), "Rand");

    // A state of a file names no ids: the groups keep theirs, and those it
    // names nothing of lose their names and classes.
    MeasurementState fromFile = before;
    fromFile.identities.clear();
    session.restoreMeasurementState(fromFile);
    EXPECT_EQ(table.idOfGroup(2), arrow);
    EXPECT_EQ(table.measurementClass(table.idOfGroup(3)), QString());
    EXPECT_EQ(table.measurementName(arrow), QString());
    EXPECT_EQ(session.measurementState(), fromFile);
}
