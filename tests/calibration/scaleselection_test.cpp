#include "calibration/scaleselection.h"
#include "model/measurementkind.h"
#include "session/session.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

class ScaleSelection : public ::testing::Test {
protected:
    QStringList row(int r) const
    {
        QStringList cells;
        for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
            cells.append(session.table.cell(column, r));
        return cells;
    }

    QTemporaryDir dir;
    Session session { dir.path(), NumberTexts(QLatin1Char(',')) };
};

TEST_F(ScaleSelection, StoredNameSpansTheWholeDisplayWidthAndCalibrates)
{
    session.scales.setLines({ "Objektiv", "120", "µm" });
    EXPECT_EQ(applyScaleEntry(session, "Objektiv", 1200), ScaleChoice::StoredScale);
    EXPECT_EQ(session.referenceWidth(), 1200);
    EXPECT_EQ(row(1), QStringList({ "Referenzmessung", "0", "0", "1200", "0", "1200", "120" }));
    EXPECT_EQ(session.currentUnit(), "µm");
    ASSERT_EQ(session.table.rows(), 3); // the reference row was the open row

    session.table.setCell(Kind, 2, kindSeparateSegment);
    const QStringList segment = { "0", "0", "100", "0" };
    for (int column = X1; column <= Y2; ++column)
        session.table.setCell(column, 2, segment[column - X1]);
    session.table.recompute(session.numbers);
    EXPECT_EQ(session.table.cell(RealLength, 2), "10");
}

TEST_F(ScaleSelection, KeepsAnEarlierReferenceWidth)
{
    session.setReferenceWidth(1000);
    session.scales.setLines({ "Lupe", "5", "mm" });
    applyScaleEntry(session, "Lupe", 650);
    EXPECT_EQ(row(1), QStringList({ "Referenzmessung", "0", "0", "1000", "0", "1000", "5" }));
}

TEST_F(ScaleSelection, LaterEntryOfTheSameNameWinsAndUnitIsCutToFiveCharacters)
{
    session.scales.setLines({ "A", "1", "mm", "A", "2", "Mikron" });
    applyScaleEntry(session, "A", 100);
    EXPECT_EQ(session.table.cell(RealLength, 1), "2");
    EXPECT_EQ(session.currentUnit(), "Mikro");
}

TEST_F(ScaleSelection, NewReferenceOrNoSelectionEmptiesTheReferenceButKeepsItsKind)
{
    for (const QString& entry : { kNewReferenceEntry, QString() }) {
        session.scales.setLines({ "A", "1", "mm" });
        applyScaleEntry(session, "A", 100);
        EXPECT_EQ(applyScaleEntry(session, entry, 100), ScaleChoice::NewReference);
        EXPECT_EQ(row(1), QStringList({ "Referenzmessung", "", "", "", "", "", "" }));
    }
}

TEST_F(ScaleSelection, UnknownNameLeavesTheReferencePoints)
{
    session.table.setCell(X1, 1, "7");
    EXPECT_EQ(applyScaleEntry(session, "fehlt", 300), ScaleChoice::UnknownName);
    EXPECT_EQ(row(1), QStringList({ "Referenzmessung", "7", "", "", "", "", "" }));
    EXPECT_EQ(session.referenceWidth(), 300);
    EXPECT_EQ(session.table.rows(), 3);
}

} // namespace
