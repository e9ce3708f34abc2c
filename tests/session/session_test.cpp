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
    EXPECT_EQ(session.display.image, picture);
    EXPECT_EQ(session.table.rows(), MeasurementTable::MinimumRows);
    EXPECT_EQ(session.table.cell(Kind, 1), "");
    EXPECT_FALSE(session.tools.segmentOpen);
    EXPECT_EQ(session.tools.lastDrawnEnd, QPoint(0, 0));
    EXPECT_EQ(session.referenceWidth(), 500);
}

} // namespace
