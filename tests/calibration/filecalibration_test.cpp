#include "calibration/filecalibration.h"
#include "calibration/scaleselection.h"
#include "model/measurementkind.h"
#include "session/imageopening.h"
#include "session/session.h"
#include "support/testfiles.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

class FileCalibrationApplied : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage picture(120, 12, QImage::Format_RGB32);
        picture.fill(Qt::white);
        session.startImage(picture);
    }
    QStringList row(int r) const
    {
        QStringList cells;
        for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
            cells.append(session.table.cell(column, r));
        return cells;
    }
    // A separate segment of `pixels` table pixels in the open row, recomputed.
    QString segmentValue(int pixels)
    {
        const int r = session.table.rows() - 1;
        session.table.setCell(Kind, r, kindSeparateSegment);
        const QStringList points = { "0", "5", QString::number(pixels), "5" };
        for (int column = X1; column <= Y2; ++column)
            session.table.setCell(column, r, points[column - X1]);
        session.table.recompute(session.numbers);
        return session.table.cell(RealLength, r);
    }

    QTemporaryDir dir;
    Session session { dir.path(), NumberTexts(QLatin1Char(',')) };
};

TEST_F(FileCalibrationApplied, SpansTheWholeWidthInTheUnitReadAsAStoredScaleDoes)
{
    const struct {
        FilePixelSize size;
        const char* length;
        const char* segment;
        const char* status;
    } cases[] = {
        { { 0.5, "µm" }, "60", "50", "Kalibrierung aus der Bilddatei: 0,5 µm/Pixel" },
        { { 4.96094, "nm" }, "595,3128", "496,09",
            "Kalibrierung aus der Bilddatei: 4,961 nm/Pixel" },
        { { 0.325, "µm" }, "39", "32,5", "Kalibrierung aus der Bilddatei: 0,325 µm/Pixel" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        session.clearMeasurements();
        applyFilePixelSize(session, c.size);
        EXPECT_EQ(
            row(1), QStringList({ "Referenzmessung", "0", "0", "120", "0", "120", c.length }));
        EXPECT_EQ(session.currentUnit(), c.size.unit);
        EXPECT_EQ(session.table.cell(RealLength, 0), "entspricht [" + c.size.unit + "]");
        ASSERT_EQ(session.table.rows(), 3);
        EXPECT_EQ(segmentValue(100), c.segment);
        EXPECT_EQ(filePixelSizeStatus(session, c.size), c.status);
        ASSERT_TRUE(calibratedPixelSize(session));
        EXPECT_NEAR(*calibratedPixelSize(session), c.size.size, 1e-12 * c.size.size);
    }
}

TEST_F(FileCalibrationApplied, TheWholeWidthIsThePicturesAtAnyZoomAndAStoredScaleOverrides)
{
    session.setReferenceWidth(1000);
    session.setZoom(25);
    applyFilePixelSize(session, { 0.5, "µm" });
    EXPECT_EQ(row(1), QStringList({ "Referenzmessung", "0", "0", "120", "0", "120", "60" }));
    EXPECT_EQ(session.referenceWidth(), 120);
    EXPECT_DOUBLE_EQ(*calibratedPixelSize(session), 0.5);

    session.scales.setLines({ "Objektiv", "240", "mm" });
    applyScaleEntry(session, "Objektiv");
    EXPECT_EQ(row(1), QStringList({ "Referenzmessung", "0", "0", "120", "0", "120", "240" }));
    EXPECT_EQ(session.currentUnit(), "mm");
    EXPECT_DOUBLE_EQ(*calibratedPixelSize(session), 2);
}

TEST_F(FileCalibrationApplied, APictureSavedAtAZoomHasPixelsOfTheSizeAtIt)
{
    EXPECT_FALSE(savedPicturePixelSize(session, 100));
    applyFilePixelSize(session, { 0.5, "µm" });
    for (const auto& [zoom, size] : { std::pair { 100, 0.5 }, { 200, 0.25 }, { 50, 1.0 } }) {
        const std::optional<FilePixelSize> saved = savedPicturePixelSize(session, zoom);
        ASSERT_TRUE(saved) << zoom;
        EXPECT_DOUBLE_EQ(saved->size, size) << zoom;
        EXPECT_EQ(saved->unit, "µm");
    }
}

TEST_F(FileCalibrationApplied, NoPixelSizeWithoutAReferenceOfLengthAndValue)
{
    EXPECT_FALSE(calibratedPixelSize(session));
    session.setReferenceWidth(120);
    const QStringList zeroValue = { "Referenzmessung", "0", "0", "120", "0", "120", "0" };
    for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
        session.table.setCell(column, 1, zeroValue[column]);
    EXPECT_FALSE(calibratedPixelSize(session));
    session.table.setCell(RealLength, 1, "abc");
    EXPECT_FALSE(calibratedPixelSize(session));
}

TEST_F(FileCalibrationApplied, OpeningReadsThePixelSizeOnlyWhenAsked)
{
    const QString path = QStringLiteral(MENSORIX_TESTDATA_DIR "/calibration/A_cm.tif");
    EXPECT_FALSE(openImageFile(session, path).pixelSize);
    const FileCalibration read = openImageFile(session, path, true);
    ASSERT_TRUE(read.pixelSize);
    EXPECT_DOUBLE_EQ(read.pixelSize->size, 0.5);
    EXPECT_EQ(session.source().size(), QSize(120, 40));
}

} // namespace
