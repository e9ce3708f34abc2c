#include "model/measurementkind.h"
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

TEST_F(SessionTest, ReferenceWidthIsFixedOnceUntilSetAgain)
{
    EXPECT_EQ(session.referenceWidth(), 0);
    EXPECT_EQ(session.ensureReferenceWidth(640), 640);
    EXPECT_EQ(session.ensureReferenceWidth(320), 640);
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

TEST_F(SessionTest, StartingAnImageEmptiesTheTableAndTheOpenSegmentButKeepsTheReferenceWidth)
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
    EXPECT_EQ(session.referenceWidth(), 500);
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
    EXPECT_EQ(before.rows.size(), 4);
    EXPECT_EQ(before.column6Header, "entspricht [Mikrometer]");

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
    EXPECT_EQ(session.markedRow, -1);
}

} // namespace
