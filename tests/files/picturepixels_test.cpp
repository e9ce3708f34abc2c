#include "files/measurementfile.h"
#include "files/picturepixels.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

using Row = std::array<QString, 7>;

const NumberTexts kComma(QLatin1Char(','));

// The rows with columns 5 and 6 as a redraw of the earlier version wrote them.
MeasurementState recomputed(int referenceWidth, const QList<Row>& rows)
{
    MeasurementTable table;
    table.setRows(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i)
        for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
            table.setCell(column, i + 1, rows[i][column]);
    table.recompute(kComma);
    MeasurementState state;
    state.referenceWidth = referenceWidth;
    state.unit = QStringLiteral("µm");
    state.shownUnit = QStringLiteral("µm");
    state.column6Header = QStringLiteral("entspricht [µm]");
    state.scaleBarText = QStringLiteral("5");
    for (int row = 1; row < table.rows(); ++row) {
        Row cells;
        for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
            cells[column] = table.cell(column, row);
        state.rows.append(cells);
    }
    return state;
}

// A 6000-pixel-wide picture measured at the fitted zoom of 740 pixels, each
// kind once; the text reads like a number and the angle text is no length.
QList<Row> fittedRows(const Row& reference)
{
    return {
        reference,
        { kindSeparateSegment, "12", "12", "16", "12", "", "" },
        { kindConnectedSegments, "100", "100", "130", "140", "", "" },
        { "", "130", "140", "131", "141", "", "" },
        { kindPolygonArea, "200", "200", "", "", "", "" },
        { "", "260", "200", "", "", "", "" },
        { "", "230", "250", "", "", "", "" },
        { kindAngle, "300", "300", "350", "300", "", "" },
        { "", "350", "300", "350", "350", "90° ", "" },
        { kindText, "100", "50", "740\r\n12", "", "", "" },
        { kindArrow, "1", "2", "739", "555", "", "" },
        {},
    };
}

const Row kStoredScale { kindReference, "0", "0", "740", "0", "", "600" };
const Row kDrawnReference { kindReference, "10", "20", "610", "21", "", "60" };

bool isCoordinate(const Row& row, int column)
{
    return column >= X1 && column <= Y2 && !(column == X2 && row[Kind] == kindText);
}

TEST(PicturePixels, AnEarlierFileComesBackInPicturePixelsWithItsCalibratedValues)
{
    for (const Row& reference : { kStoredScale, kDrawnReference }) {
        SCOPED_TRACE(reference[X2].toStdString());
        const MeasurementState before = recomputed(740, fittedRows(reference));
        const MeasurementState after = inPicturePixels(before, 6000, kComma);

        EXPECT_EQ(after.referenceWidth, 6000);
        EXPECT_EQ(after.unit, before.unit);
        EXPECT_EQ(after.column6Header, before.column6Header);
        EXPECT_EQ(after.scaleBarText, before.scaleBarText);
        ASSERT_EQ(after.rows.size(), before.rows.size());
        // What a redraw writes is what the conversion wrote.
        EXPECT_EQ(recomputed(6000, after.rows).rows, after.rows);

        const double factor = 6000.0 / 740;
        const double referencePixels = kComma.toReal(after.rows[0][Distance]);
        const double realPerPixel = kComma.toReal(after.rows[0][RealLength]) / referencePixels;
        QString kind;
        for (int i = 0; i < before.rows.size(); ++i) {
            const Row& old = before.rows[i];
            const Row& now = after.rows[i];
            SCOPED_TRACE(i);
            if (!old[Kind].isEmpty())
                kind = old[Kind];
            EXPECT_EQ(now[Kind], old[Kind]);
            for (int column = X1; column <= Y2; ++column) {
                if (!isCoordinate(old, column) || old[column].isEmpty()) {
                    EXPECT_EQ(now[column], old[column]);
                    continue;
                }
                // Never more than half a picture pixel from where it was.
                EXPECT_LE(std::abs(now[column].toInt() - old[column].toInt() * factor), 0.5)
                    << column;
            }
            // The reference keeps its real length; every segment its calibrated
            // length within what moving both ends by half a pixel and the
            // hundredths allow.
            if (i == 0) {
                EXPECT_EQ(now[RealLength], old[RealLength]);
            } else if (kind == kindSeparateSegment || kind == kindConnectedSegments) {
                const double pixels = kComma.toReal(now[Distance]);
                EXPECT_NEAR(kComma.toReal(now[RealLength]), kComma.toReal(old[RealLength]),
                    realPerPixel * (1 + pixels / referencePixels) + 0.01);
            } else if (old[Kind] == kindPolygonArea) {
                EXPECT_NEAR(
                    kComma.toReal(now[RealLength]) / kComma.toReal(old[RealLength]), 1, 0.02);
            } else {
                EXPECT_EQ(now[Distance], old[Distance]);
                EXPECT_EQ(now[RealLength], old[RealLength]);
            }
        }
    }

    // The issue's own numbers: a stored scale of 600 µm over the width, a
    // segment of 4 table pixels at 740.
    const MeasurementState after
        = inPicturePixels(recomputed(740, fittedRows(kStoredScale)), 6000, kComma);
    EXPECT_EQ(after.rows[0], Row({ kindReference, "0", "0", "6000", "0", "6000", "600" }));
    EXPECT_EQ(after.rows[1], Row({ kindSeparateSegment, "97", "97", "130", "97", "33", "3,3" }));
    EXPECT_EQ(after.rows[9], Row({ kindText, "811", "405", "740\r\n12", "", "", "" }));
}

TEST(PicturePixels, AStateInPicturePixelsOrWithoutReferenceWidthStaysAsItIs)
{
    const MeasurementState inPixels = recomputed(6000, fittedRows(kStoredScale));
    EXPECT_EQ(inPicturePixels(inPixels, 6000, kComma), inPixels);
    MeasurementState none;
    none.rows = { {}, {} };
    EXPECT_EQ(inPicturePixels(none, 6000, kComma), none);
    // Without a picture there is nothing to count in.
    const MeasurementState fitted = recomputed(740, fittedRows(kStoredScale));
    EXPECT_EQ(inPicturePixels(fitted, 0, kComma), fitted);
}

TEST(PicturePixels, FarPointsStayWithinWhatAFileTakesAndUnreadableCellsAsTheyAre)
{
    MeasurementState far = recomputed(60,
        { { kindReference, "0", "0", "60", "0", "", "1" },
            { kindArrow, "999999", "-999999", "5", "6", "", "" }, {} });
    far = inPicturePixels(far, 6000, kComma);
    EXPECT_EQ(far.rows[1][X1], QString::number(kMeasurementFileCoordinateLimit));
    EXPECT_EQ(far.rows[1][Y1], QString::number(-kMeasurementFileCoordinateLimit));
    EXPECT_EQ(far.rows[1][X2], "500");
    EXPECT_EQ(far.rows[1][Y2], "600");

    // A cell a user typed wrong fails where the table is read, as before.
    MeasurementState typed = recomputed(740, { kStoredScale, {} });
    typed.rows.insert(1, { kindSeparateSegment, "abc", "12", "16", "12", "4", "3,24" });
    const MeasurementState converted = inPicturePixels(typed, 6000, kComma);
    EXPECT_EQ(
        converted.rows[1], Row({ kindSeparateSegment, "abc", "97", "130", "97", "4", "3,24" }));
    EXPECT_EQ(converted.rows[0][X2], "6000");
}

} // namespace
