// Each quantity on small masks whose values follow by hand.
#include "analysis/feret.h"
#include "analysis/measurement.h"
#include "analysis/outlinelength.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

QImage greyPicture(int width, int height, const std::function<int(int, int)>& value)
{
    QImage picture(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.scanLine(y)[x] = uchar(value(x, y));
    return picture;
}

Selection outline(SelectionKind kind, std::initializer_list<QPointF> points)
{
    return Selection { kind, std::vector<QPointF>(points) };
}

double column(const MeasurementResults& results, ResultColumn c)
{
    return results.value(c).value_or(-12345);
}

} // namespace

TEST(MeasurementColumns, CarryTheReferenceNames)
{
    EXPECT_EQ(resultColumnName(ResultColumn::Area), QStringLiteral("Area"));
    EXPECT_EQ(resultColumnName(ResultColumn::Perim), QStringLiteral("Perim."));
    EXPECT_EQ(resultColumnName(ResultColumn::Circ), QStringLiteral("Circ."));
    EXPECT_EQ(resultColumnName(ResultColumn::Length), QStringLiteral("Length"));
}

// A 3 × 3 square at (2, 1) on a picture whose value is x + 10 y, at 0.5 µm
// a pixel.
TEST(MeasurementByHand, SquareOfThreeByThree)
{
    const PictureSamples samples(greyPicture(8, 8, [](int x, int y) { return x + 10 * y; }));
    const auto r = measureSelection(samples,
        outline(SelectionKind::Polygon, { { 2, 1 }, { 5, 1 }, { 5, 4 }, { 2, 4 } }),
        PixelCalibration { 0.5, QStringLiteral("µm") });
    // Pixels x 2..4, y 1..3: values 12..14, 22..24, 32..34.
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Area), 9 * 0.25);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Mean), 23);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Min), 12);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Max), 34);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Median), 23);
    // Deviations −11, −10, −9, −1, 0, 1, 9, 10, 11: squares sum to 606, over 8.
    EXPECT_NEAR(column(r, ResultColumn::StdDev), std::sqrt(606.0 / 8), 1e-12);
    EXPECT_NEAR(column(r, ResultColumn::Skew), 0, 1e-9);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::X), 3.5 * 0.5);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Y), 2.5 * 0.5);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::BX), 1.0);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::BY), 0.5);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Width), 1.5);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Height), 1.5);
    // Axis-parallel: counted as traced, four corners of 2 − √2 each.
    EXPECT_NEAR(column(r, ResultColumn::Perim), 0.5 * (12 - 4 * (2 - std::sqrt(2.0))), 1e-12);
    EXPECT_NEAR(column(r, ResultColumn::Feret), 0.5 * 3 * std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(column(r, ResultColumn::MinFeret), 1.5, 1e-12);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::FeretX), 2);
    // The first longest pair on the hull, which runs down the left side.
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::FeretY), 1);
    EXPECT_NEAR(column(r, ResultColumn::FeretAngle), 135, 1e-12);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Solidity), 1);
    EXPECT_NEAR(column(r, ResultColumn::AR), 1, 1e-9);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::IntDen), 9 * 0.25 * 23);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::RawIntDen), 9 * 23);
    EXPECT_FALSE(r.value(ResultColumn::Length).has_value());
}

// The right triangle (0,0), (4,0), (0,4): rows 0..3 hold 4, 3, 2, 1 pixels
// (a centre on the hypotenuse counts, being on the right side).
TEST(MeasurementByHand, RightTriangle)
{
    const PictureSamples samples(greyPicture(6, 6, [](int, int) { return 100; }));
    const auto r = measureSelection(samples,
        outline(SelectionKind::Polygon, { { 0, 0 }, { 4, 0 }, { 0, 4 } }), PixelCalibration {});
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Area), 10);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::StdDev), 0);
    EXPECT_NEAR(column(r, ResultColumn::Perim), 8 + 4 * std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(column(r, ResultColumn::Feret), 4 * std::sqrt(2.0), 1e-12);
    // The narrowest caliper stands on the hypotenuse: the height 2√2.
    EXPECT_NEAR(column(r, ResultColumn::MinFeret), 2 * std::sqrt(2.0), 1e-12);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Solidity), 10.0 / 8.0);
    EXPECT_NEAR(column(r, ResultColumn::Circ),
        4 * std::numbers::pi * 10 / std::pow(8 + 4 * std::sqrt(2.0), 2), 1e-12);
}

// A one-pixel-wide diagonal band: the parallelogram (0,0), (1,0), (5,4),
// (4,4) covers pixel (y + 1, y) in each row, the centre on its left edge
// being outside and the one on its right edge inside.
TEST(MeasurementByHand, OnePixelDiagonal)
{
    const PictureSamples samples(
        greyPicture(6, 6, [](int x, int y) { return x == y + 1 ? 200 : 0; }));
    const auto r = measureSelection(samples,
        outline(SelectionKind::Polygon, { { 0, 0 }, { 1, 0 }, { 5, 4 }, { 4, 4 } }),
        PixelCalibration {});
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Area), 4);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Mean), 200);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::X), 3);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Y), 2);
    EXPECT_NEAR(column(r, ResultColumn::Angle), 135, 1e-9);
    EXPECT_NEAR(column(r, ResultColumn::Perim), 2 + 8 * std::sqrt(2.0), 1e-12);
}

TEST(MeasurementByHand, StraightLineSamplesEveryPixelAndBothEnds)
{
    const PictureSamples samples(greyPicture(10, 3, [](int x, int) { return 10 * x; }));
    const auto r = measureSelection(samples,
        Selection { SelectionKind::StraightLine, { { 1, 1 }, { 5, 1 } } }, PixelCalibration {});
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Length), 4);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Area), 5);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Mean), 30);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Median), 30);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::X), 3);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Angle), 0);
    EXPECT_TRUE(std::isnan(column(r, ResultColumn::Solidity)));
}

TEST(MeasurementByHand, AngleBetweenItsArms)
{
    const PictureSamples samples(greyPicture(10, 10, [](int, int) { return 0; }));
    const auto r = measureSelection(samples,
        Selection { SelectionKind::Angle, { { 8, 2 }, { 2, 2 }, { 2, 8 } } }, PixelCalibration {});
    EXPECT_NEAR(column(r, ResultColumn::Angle), 90, 1e-12);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Perim), 12);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Area), 0);
}

TEST(MeasurementByHand, RgbIsTheMeanOfItsChannels)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 31)); // 61 / 3 = 20.33, binned to 20
    const auto r = measureSelection(PictureSamples(picture),
        outline(SelectionKind::Polygon, { { 0, 0 }, { 4, 0 }, { 4, 4 }, { 0, 4 } }),
        PixelCalibration {});
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Mean), 20);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Mode), 20);
}

TEST(ConvexHull, LeavesOutInnerAndCollinearPoints)
{
    const auto hull = convexHull({ { 0, 0 }, { 2, 0 }, { 4, 0 }, { 2, 1 }, { 4, 4 }, { 0, 4 } });
    ASSERT_EQ(hull.size(), 4u);
    EXPECT_EQ(hull[0], QPointF(0, 0));
    EXPECT_DOUBLE_EQ(roundedHullArea(hull), 16);
}

// Degenerate selections measure to empty or undefined values, never past
// the picture's samples.
TEST(MeasurementByHand, DegenerateSelectionsStayWithinThePicture)
{
    const PictureSamples samples(greyPicture(5, 5, [](int x, int) { return x; }));
    const Selection cases[] = {
        { SelectionKind::Polygon, { { 2, 2 }, { 2, 2 }, { 2, 2 } } },
        { SelectionKind::Polygon, { { 20, 20 }, { 30, 20 }, { 30, 30 } } },
        { SelectionKind::Freehand, { { -10, -10 }, { 10, -10 }, { 10, 10 }, { -10, 10 } } },
        { SelectionKind::StraightLine, { { 1, 1 }, { 1, 1 } } },
        { SelectionKind::Polyline, { { 1, 1 }, { 1, 1 }, { 3, 3 } } },
        { SelectionKind::Angle, { { 1, 1 }, { 1, 1 }, { 1, 1 } } },
        { SelectionKind::Polygon, {} },
    };
    for (const Selection& selection : cases)
        measureSelection(samples, selection, PixelCalibration {});
    const auto whole = measureSelection(samples, cases[2], PixelCalibration {});
    EXPECT_DOUBLE_EQ(column(whole, ResultColumn::Area), 25);
    EXPECT_DOUBLE_EQ(column(whole, ResultColumn::Width), 5);
    EXPECT_DOUBLE_EQ(column(whole, ResultColumn::Mean), 2);
}
