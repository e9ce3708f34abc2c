#include "model/errors.h"
#include "model/measurementkind.h"
#include "session/session.h"
#include "support/testfiles.h"
#include "usecases/interchange.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

// A 60 x 40 picture with a calibrated reference, a segment and an arrow.
class InterchangeTest : public ::testing::TestWithParam<bool> {
protected:
    InterchangeTest()
    {
        fill(session);
        const QList<QStringList> rows = { { kindReference, "0", "0", "60", "0", "60", "3" },
            { kindSeparateSegment, "5", "5", "5", "25" }, { kindArrow, "10", "10", "30", "20" },
            {} };
        session.table.setRows(int(rows.size()) + 1);
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < rows[row].size(); ++column)
                session.table.setCell(column, row + 1, rows[row][column]);
        }
        session.setUnit(QStringLiteral("mm"));
        session.table.recompute(session.numbers);
    }
    static void fill(Session& picture)
    {
        QImage pixels(60, 40, QImage::Format_RGB32);
        pixels.fill(Qt::white);
        picture.startImage(pixels);
        picture.setReferenceWidth(60);
    }
    bool roiSet() const { return GetParam(); }

    QTemporaryDir work;
    Session session { work.path(), NumberTexts(QLatin1Char(',')) };
};

TEST_P(InterchangeTest, WhatIsExportedComesBackAfterTheMeasurementsOfAnotherSession)
{
    const InterchangeExport exported = interchangeExport(session, roiSet());
    EXPECT_EQ(exported.shapes.size(), 3u);
    const QString path = exported.path(work.filePath("messungen"));
    EXPECT_TRUE(path.endsWith(roiSet() ? ".zip" : ".geojson")) << path.toStdString();
    exported.write(path);

    QTemporaryDir otherWork;
    Session other { otherWork.path(), NumberTexts(QLatin1Char('.')) };
    fill(other);
    const ImportedSet set = readImport(path, roiSet());
    EXPECT_EQ(set.measurements.size(), 3u);
    EXPECT_EQ(set.skipped, 0);
    placeImported(other, set, path);
    // The reference fills the empty reference row; the others follow it.
    EXPECT_EQ(other.table.cell(Kind, 1), kindReference);
    EXPECT_EQ(other.table.cell(Kind, 2), kindSeparateSegment);
    EXPECT_EQ(other.table.cell(Kind, 3), kindArrow);
    EXPECT_EQ(other.table.cell(Y2, 2), "25");
    EXPECT_EQ(other.currentUnit(), "mm");
}

TEST_P(InterchangeTest, ADamagedFileChangesNothing)
{
    const QString path = work.filePath(roiSet() ? "kaputt.zip" : "kaputt.geojson");
    putFile(path, "PK\x03\x04 kein Inhalt");
    const MeasurementState before = session.measurementState();
    EXPECT_THROW(readImport(path, roiSet()), FileError);
    EXPECT_EQ(session.measurementState(), before);
}

INSTANTIATE_TEST_SUITE_P(Interchange, InterchangeTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) {
        return std::string(info.param ? "RoiSet" : "GeoJson");
    });

// A typed extension is kept in any case, and a GeoJSON file may be ".json".
TEST(InterchangeExportPath, TheSuffixIsAddedUnlessTyped)
{
    const struct {
        bool roiSet;
        const char* chosen;
        const char* path;
    } cases[] = {
        { true, "/tmp/a", "/tmp/a.zip" },
        { true, "/tmp/a.ZIP", "/tmp/a.ZIP" },
        { false, "/tmp/a", "/tmp/a.geojson" },
        { false, "/tmp/a.GeoJSON", "/tmp/a.GeoJSON" },
        { false, "/tmp/a.json", "/tmp/a.json" },
    };
    for (const auto& c : cases) {
        InterchangeExport exported;
        exported.roiSet = c.roiSet;
        EXPECT_EQ(exported.path(c.chosen), c.path) << c.chosen;
    }
}

} // namespace
