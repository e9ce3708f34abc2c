#include "calibration/scaleselection.h"
#include "files/scalewidths.h"
#include "model/measurementkind.h"
#include "session/session.h"

#include <QImage>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

class ScaleSelection : public ::testing::Test {
protected:
    void openPicture(int width)
    {
        QImage picture(width, 10, QImage::Format_RGB32);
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

    QTemporaryDir dir;
    Session session { dir.path(), NumberTexts(QLatin1Char(',')) };
};

TEST_F(ScaleSelection, StoredNameSpansThePictureWidthAtAnyZoomAndCalibrates)
{
    openPicture(1200);
    session.setZoom(12); // fitted: the table still counts picture pixels
    session.scales.setLines({ "Objektiv", "120", "µm" });
    EXPECT_EQ(applyScaleEntry(session, "Objektiv"), ScaleChoice::StoredScale);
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

TEST_F(ScaleSelection, AnEarlierReferenceWidthGivesWayToThePictureWidth)
{
    session.setReferenceWidth(1000);
    openPicture(650);
    session.scales.setLines({ "Lupe", "5", "mm" });
    applyScaleEntry(session, "Lupe");
    EXPECT_EQ(row(1), QStringList({ "Referenzmessung", "0", "0", "650", "0", "650", "5" }));
    EXPECT_EQ(session.referenceWidth(), 650);
}

TEST_F(ScaleSelection, LaterEntryOfTheSameNameWinsAndUnitIsCutToFiveCharacters)
{
    openPicture(100);
    session.scales.setLines({ "A", "1", "mm", "A", "2", "Mikron" });
    applyScaleEntry(session, "A");
    EXPECT_EQ(session.table.cell(RealLength, 1), "2");
    EXPECT_EQ(session.currentUnit(), "Mikro");
}

TEST_F(ScaleSelection, NewReferenceOrNoSelectionEmptiesTheReferenceButKeepsItsKind)
{
    openPicture(100);
    for (const QString& entry : { kNewReferenceEntry, QString() }) {
        session.scales.setLines({ "A", "1", "mm" });
        applyScaleEntry(session, "A");
        EXPECT_EQ(applyScaleEntry(session, entry), ScaleChoice::NewReference);
        EXPECT_EQ(row(1), QStringList({ "Referenzmessung", "", "", "", "", "", "" }));
    }
}

TEST_F(ScaleSelection, UnknownNameLeavesTheReferencePoints)
{
    openPicture(300);
    session.table.setCell(X1, 1, "7");
    EXPECT_EQ(applyScaleEntry(session, "fehlt"), ScaleChoice::UnknownName);
    EXPECT_EQ(row(1), QStringList({ "Referenzmessung", "7", "", "", "", "", "" }));
    EXPECT_EQ(session.referenceWidth(), 300);
    EXPECT_EQ(session.table.rows(), 3);
}

// A scale file written under one locale applies under another: the length is
// taken with a point or a comma and the table holds the user's separator.
TEST(ScaleSelectionAcrossLocales, StoredLengthReadsWithEitherSeparator)
{
    const struct {
        const char* writtenUnder;
        const char* stored;
    } files[] = { { "C", "58.85" }, { "de_DE.UTF-8", "58,85" }, { "en_US.UTF-8", "58.85" } };
    for (const auto& file : files) {
        for (const char* readUnder : { "C", "de_DE.UTF-8", "en_US.UTF-8" }) {
            SCOPED_TRACE(std::string(file.writtenUnder) + " read under " + readUnder);
            const QLocale locale(QString::fromLatin1(readUnder).section(u'.', 0, 0));
            const QChar separator = locale.decimalPoint().at(0);
            QTemporaryDir dir;
            Session session(dir.path(), NumberTexts(separator));
            session.startImage(QImage(550, 10, QImage::Format_RGB32));
            session.scales.setLines({ "Kamera", QString::fromLatin1(file.stored), "µm" });
            applyScaleEntry(session, "Kamera");
            EXPECT_EQ(session.table.cell(RealLength, 1), QStringLiteral("58") + separator + "85");
            session.table.recompute(session.numbers); // reads it back without a conversion error
        }
    }
}

// A scale measured on a 550-pixel-wide image applied to a 512-pixel crop of the
// same camera: per pixel it keeps 0.107 µm a pixel; stretched, today's rule,
// it spans the whole width.
class ScaleWidths : public ::testing::Test {
protected:
    // Stores the scale, remembers that it was measured at 550 pixels and opens a 512-pixel image,
    // so each test starts with a mismatch. The entry given to rememberScaleWidth repeats the
    // stored one exactly, since the width is looked up by all three parts.
    void SetUp() override
    {
        session.scales.setLines({ "Kamera", "58,85", "µm" });
        rememberScaleWidth(
            session.files.path(kScaleWidthsFileName), { "Kamera", "58,85", "µm" }, 550);
        QImage crop(512, 40, QImage::Format_RGB32);
        crop.fill(Qt::white);
        session.startImage(crop);
    }
    // A horizontal segment of 200 image pixels, the reference taken at 100 %.
    QString segmentOf200Pixels()
    {
        session.table.setCell(Kind, 2, kindSeparateSegment);
        const QStringList points = { "0", "0", "200", "0" };
        for (int column = X1; column <= Y2; ++column)
            session.table.setCell(column, 2, points[column - X1]);
        session.table.recompute(session.numbers);
        return session.table.cell(RealLength, 2);
    }

    QTemporaryDir dir;
    Session session { dir.path(), NumberTexts(QLatin1Char(',')) };
};

TEST_F(ScaleWidths, AnotherWidthIsAMismatchWithBothSizesPerPixel)
{
    const auto mismatch = scaleWidthMismatch(session, "Kamera");
    // Stops the test here if there is no mismatch, because the lines below dereference it.
    ASSERT_TRUE(mismatch);
    EXPECT_EQ(mismatch->imageWidth, 512);
    EXPECT_EQ(mismatch->measuredWidth, 550);
    EXPECT_DOUBLE_EQ(mismatch->perPixel, 58.85 / 550);
    EXPECT_DOUBLE_EQ(mismatch->stretched, 58.85 / 512);
    EXPECT_EQ(scaleWidthQuestion(session, *mismatch),
        "Das Bild ist 512 Pixel breit, der Maßstab \u201EKamera\u201C wurde an einem 550 Pixel "
        "breiten Bild gemessen.");
    // The choices show rounded sizes: 58.85 / 550 is 0.107, and 58.85 / 512 is about 0.11494,
    // shown as 0,1149.
    EXPECT_EQ(scaleFitChoice(session, *mismatch, ScaleFit::PerPixel),
        "Pro Pixel übernehmen (0,107 µm/Pixel)");
    EXPECT_EQ(scaleFitChoice(session, *mismatch, ScaleFit::Stretch),
        "Auf die Bildbreite strecken (0,1149 µm/Pixel)");
}

TEST_F(ScaleWidths, PerPixelAndStretchedGiveWhatTheArithmeticGives)
{
    applyScaleEntry(session, "Kamera", ScaleFit::PerPixel);
    // 58.85 / 550 × 512 for the whole width; 200 pixels of 0.107 µm.
    EXPECT_DOUBLE_EQ(session.numbers.toReal(session.table.cell(RealLength, 1)), 58.85 / 550 * 512);
    EXPECT_EQ(segmentOf200Pixels(), "21,4");
    EXPECT_EQ(appliedScaleStatus(session, "Kamera"), "Maßstab \u201EKamera\u201C: 0,107 µm/Pixel");

    applyScaleEntry(session, "Kamera", ScaleFit::Stretch);
    EXPECT_EQ(session.table.cell(RealLength, 1), "58,85");
    EXPECT_EQ(segmentOf200Pixels(), "22,99");
    EXPECT_EQ(appliedScaleStatus(session, "Kamera"), "Maßstab \u201EKamera\u201C: 0,1149 µm/Pixel");
}

TEST_F(ScaleWidths, TheSameWidthOrNoKnownWidthAsksNothing)
{
    QImage same(550, 40, QImage::Format_RGB32);
    same.fill(Qt::white);
    session.startImage(same);
    EXPECT_FALSE(scaleWidthMismatch(session, "Kamera"));

    session.scales.setLines({ "Alt", "58,85", "µm" });
    EXPECT_FALSE(scaleWidthMismatch(session, "Alt"));
    applyScaleEntry(session, "Alt", ScaleFit::PerPixel);
    EXPECT_EQ(session.table.cell(RealLength, 1), "58,85");
    EXPECT_TRUE(appliedScaleStatus(session, "Alt").contains("nicht bekannt"));
}

TEST_F(ScaleWidths, ALaterWidthOfTheSameEntryReplacesTheEarlierAndOthersStay)
{
    // The same file that SetUp wrote to, so it already holds 550 for "Kamera". The 600 below must
    // replace that value and leave "Lupe" alone.
    const QString file = session.files.path(kScaleWidthsFileName);
    rememberScaleWidth(file, { "Lupe", "12", "mm" }, 4000);
    rememberScaleWidth(file, { "Kamera", "58,85", "µm" }, 600);
    EXPECT_EQ(storedScaleWidth(file, { "Kamera", "58,85", "µm" }), 600);
    EXPECT_EQ(storedScaleWidth(file, { "Lupe", "12", "mm" }), 4000);
    // Another entry of the same name is another scale.
    EXPECT_FALSE(storedScaleWidth(file, { "Kamera", "60", "µm" }));
}

} // namespace
