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

// A point is the pixel it rounds to, at 0.5 µm a pixel: the grey value in
// Mean, Mode, Min, Max and Median, an Area of 0 though IntDen is the pixel's
// area times its value, the point itself in X, Y (µm) and in XM, YM, FeretX,
// FeretY (pixels), the pixel as bounds and as an ellipse of its area.
TEST(MeasurementByHand, PointIsThePixelUnderIt)
{
    const PictureSamples samples(greyPicture(8, 8, [](int x, int y) { return x + 10 * y; }));
    const auto r = measureSelection(samples, Selection { SelectionKind::Point, { { 3, 5 } } },
        PixelCalibration { 0.5, QStringLiteral("µm") });
    for (const ResultColumn c : { ResultColumn::Mean, ResultColumn::Mode, ResultColumn::Min,
             ResultColumn::Max, ResultColumn::Median, ResultColumn::RawIntDen })
        EXPECT_DOUBLE_EQ(column(r, c), 53) << resultColumnName(c).toStdString();
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::IntDen), 0.25 * 53);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::X), 1.5);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Y), 2.5);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::BX), 1.5);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::BY), 2.5);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Width), 0.5);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Height), 0.5);
    for (const ResultColumn c : { ResultColumn::XM, ResultColumn::FeretX })
        EXPECT_DOUBLE_EQ(column(r, c), 3) << resultColumnName(c).toStdString();
    for (const ResultColumn c : { ResultColumn::YM, ResultColumn::FeretY })
        EXPECT_DOUBLE_EQ(column(r, c), 5) << resultColumnName(c).toStdString();
    // A circle of one pixel's area: 2 √(1/π) pixels across.
    EXPECT_NEAR(column(r, ResultColumn::Major), 0.5 * 2 / std::sqrt(M_PI), 1e-6);
    EXPECT_DOUBLE_EQ(column(r, ResultColumn::Major), column(r, ResultColumn::Minor));
    for (const ResultColumn c : { ResultColumn::Area, ResultColumn::StdDev, ResultColumn::Angle,
             ResultColumn::Perim, ResultColumn::Circ, ResultColumn::Feret, ResultColumn::FeretAngle,
             ResultColumn::MinFeret, ResultColumn::AR, ResultColumn::Round })
        EXPECT_DOUBLE_EQ(column(r, c), 0) << resultColumnName(c).toStdString();
    for (const ResultColumn c : { ResultColumn::Skew, ResultColumn::Kurt, ResultColumn::Solidity })
        EXPECT_TRUE(std::isnan(column(r, c))) << resultColumnName(c).toStdString();
    EXPECT_FALSE(r.value(ResultColumn::Length)) << "a point is no line";

    // Off the pixel grid it rounds half up, as Java does, and keeps its own
    // coordinates in single precision.
    const auto between = measureSelection(
        samples, Selection { SelectionKind::Point, { { 3.5, 5.25 } } }, PixelCalibration {});
    EXPECT_DOUBLE_EQ(column(between, ResultColumn::Mean), 54);
    EXPECT_DOUBLE_EQ(column(between, ResultColumn::BX), 4);
    EXPECT_DOUBLE_EQ(column(between, ResultColumn::BY), 5);
    EXPECT_DOUBLE_EQ(column(between, ResultColumn::X), 3.5);
    EXPECT_DOUBLE_EQ(column(between, ResultColumn::YM), 5.25);
}

// RGB: the rounded mean of the channels, and moments of one pixel that come
// out of the unrounded value against the rounded mean; 16-bit: the raw sample.
TEST(MeasurementByHand, PointOnRgbAndSixteenBitPictures)
{
    QImage rgb(4, 4, QImage::Format_RGB32);
    rgb.fill(qRgb(10, 20, 31)); // 61 / 3 = 20.33, binned to 20
    const auto colour = measureSelection(
        PictureSamples(rgb), Selection { SelectionKind::Point, { { 1, 2 } } }, PixelCalibration {});
    EXPECT_DOUBLE_EQ(column(colour, ResultColumn::Mean), 20);
    EXPECT_DOUBLE_EQ(column(colour, ResultColumn::Max), 20);
    EXPECT_DOUBLE_EQ(column(colour, ResultColumn::StdDev), 0);
    // The moments of the value v = 20 + d, d = 1/3 in single precision, about
    // the rounded mean m = 20: variance v² - m² = 2 m d + d², third moment
    // d³ - 3 m² d; not the NaN of a grey pixel.
    const double m = 20, d = double(float(61.0 / 3.0)) - m;
    const double variance = 2 * m * d + d * d;
    EXPECT_NEAR(column(colour, ResultColumn::Skew),
        (d * d * d - 3 * m * m * d) / (variance * std::sqrt(variance)), 1e-6);
    const double v = m + d;
    const double fourth = v * v * v * v - 4 * m * v * v * v + 6 * m * m * v * v - 3 * m * m * m * m;
    EXPECT_NEAR(column(colour, ResultColumn::Kurt), fourth / (variance * variance) - 3, 1e-3);

    QImage wide(4, 4, QImage::Format_Grayscale16);
    wide.fill(0);
    reinterpret_cast<quint16*>(wide.scanLine(3))[2] = 40000;
    const auto raw = measureSelection(PictureSamples(wide),
        Selection { SelectionKind::Point, { { 2, 3 } } }, PixelCalibration { 2.0, "µm" });
    EXPECT_DOUBLE_EQ(column(raw, ResultColumn::Mean), 40000);
    EXPECT_DOUBLE_EQ(column(raw, ResultColumn::Median), 40000);
    EXPECT_DOUBLE_EQ(column(raw, ResultColumn::IntDen), 4 * 40000.0);
    EXPECT_DOUBLE_EQ(column(raw, ResultColumn::RawIntDen), 40000);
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
        { SelectionKind::Point, { { -1, 2 } } },
        { SelectionKind::Point, { { 5, 5 } } },
    };
    for (const Selection& selection : cases)
        measureSelection(samples, selection, PixelCalibration {});
    const auto whole = measureSelection(samples, cases[2], PixelCalibration {});
    EXPECT_DOUBLE_EQ(column(whole, ResultColumn::Area), 25);
    EXPECT_DOUBLE_EQ(column(whole, ResultColumn::Width), 5);
    EXPECT_DOUBLE_EQ(column(whole, ResultColumn::Mean), 2);
}
