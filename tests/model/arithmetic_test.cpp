/*
 * Checks the measuring formulas against tables of cases: rounding, distance, angle, conversion
 * between display and table, calibration, and the errors for results that have no usable number.
 * Doubles are compared exactly, so a rounded result must be the very double that the decimal in
 * the table stands for. One loop runs a whole table, and the trace tells which case failed.
 */
#include "model/arithmetic.h"
#include "model/errors.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace mensorix;

namespace {

TEST(RoundHalfEven, roundsHalvesToTheEvenNeighbour)
{
    // The halves here are exact in binary, so they really test the tie: 2.5 goes down to 2 and 3.5
    // up to 4. Zero equals minus zero, so the sign of the result for -0.5 is left open.
    const std::pair<double, double> cases[] = { { 0.5, 0 }, { 1.5, 2 }, { 2.5, 2 }, { 3.5, 4 },
        { -0.5, 0 }, { -1.5, -2 }, { -2.5, -2 }, { 2.4, 2 }, { 2.6, 3 }, { 12.5, 12 } };
    for (const auto& [value, rounded] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(roundHalfEven(value), rounded);
    }
}

struct DistanceCase {
    int x1, y1, x2, y2;
    double distance;
};

TEST(PixelDistance, isTheLengthInHundredths)
{
    // Steps of 1 and 2 give 2.236..., so 2.24. The last case spans 80000 both ways, and
    // 113137.0849... becomes 113137.08.
    const DistanceCase cases[] = {
        { 0, 0, 3, 4, 5 },
        { 0, 0, 1, 1, 1.41 },
        { 0, 0, 1, 2, 2.24 },
        { 7, 9, 7, 9, 0 },
        { 3, 4, 0, 0, 5 },
        // Beyond 46340 pixels the squares no longer fit in 32 bits.
        { 0, 0, 50000, 0, 50000 },
        { -40000, -40000, 40000, 40000, 113137.08 },
    };
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << ',' << c.y1 << " - " << c.x2 << ',' << c.y2);
        EXPECT_EQ(pixelDistance(c.x1, c.y1, c.x2, c.y2), c.distance);
    }
}

// Two arms, from point 1 to point 2 and from point 3 to point 4, with the angle in degrees.
struct AngleCase {
    const char* name;
    int x1, y1, x2, y2, x3, y3, x4, y4;
    double angle;
};

TEST(ClockwiseAngle, turnsFromTheFirstArmToTheSecondClockwiseOnScreen)
{
    // With y growing downwards and headings counted clockwise from right, the expected values are
    // 180 + second heading - first heading. Right then down gives 180 + 90 - 0 = 270; up then
    // right gives 180 + 0 - 270 = -90, wrapped to 270. Both 0 and 360 occur as results, and an arm
    // without length counts as pointing right.
    const AngleCase cases[] = {
        { "right then down", 0, 0, 10, 0, 10, 0, 10, 10, 270 },
        { "up then left", 10, 10, 10, 0, 10, 0, 0, 0, 90 },
        { "straight on", 0, 0, 10, 0, 10, 0, 20, 0, 180 },
        { "back after pointing right", 0, 0, 10, 0, 10, 0, 0, 0, 360 },
        { "back after pointing left", 10, 0, 0, 0, 0, 0, 10, 0, 0 },
        { "steep second arm", 0, 0, 3, 0, 3, 0, 4, 7, 261.87 },
        { "diagonal second arm", 0, 0, 10, 0, 10, 0, 20, 10, 225 },
        { "first arm has no length", 5, 5, 5, 5, 5, 5, 5, 10, 270 },
        { "no arm has a length", 5, 5, 5, 5, 5, 5, 5, 5, 180 },
        { "sum above 360 wraps", 0, 0, 10, 0, 10, 0, 10, -10, 90 },
        { "sum below 0 wraps", 0, 10, 0, 0, 0, 0, 10, 0, 270 },
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clockwiseAngle(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.angle);
    }
}

TEST(CoordinateRatios, convertBetweenDisplayAndTableWithRoundedPositions)
{
    // Both ratios divide the first argument by the second, so the two widths swap places between
    // the calls.
    const double toTable = displayToTableRatio(1000, 500);
    const double toDisplay = tableToDisplayRatio(500, 1000);
    EXPECT_EQ(toTable, 2);
    EXPECT_EQ(toDisplay, 0.5);
    EXPECT_EQ(toTableCoordinate(101, toTable), 202);
    EXPECT_EQ(toDisplayPosition(101, toDisplay), 50); // 50.5 goes to the even neighbour
    EXPECT_EQ(toDisplayPosition(103, toDisplay), 52); // 51.5 as well
    EXPECT_EQ(toTableCoordinate(7, displayToTableRatio(800, 800)), 7);
}

struct CalibrationCase {
    const char* name;
    double result;
    double expected;
};

TEST(Calibration, followsTheFormulasWithHalvesToEven)
{
    // The expected values follow A x L / P for a length, A x (L / P) squared for an area, and zoom
    // x length x P / L for a scale bar: 0.5 x 10 x 8 / 1 = 40.
    const CalibrationCase cases[] = {
        { "length 1 at L=1 P=8 (12.5 hundredths)", calibratedLength(1, 1, 8), 0.12 },
        { "length 3 at L=1 P=8 (37.5 hundredths)", calibratedLength(3, 1, 8), 0.38 },
        // A x L before / P: 0.75 x (0.1 / 3) would give 0.02.
        { "length multiplies before dividing", calibratedLength(0.75, 0.1, 3), 0.03 },
        { "live distance multiplies before dividing", liveCalibratedDistance(0.75, 0.1, 3), 0.03 },
        { "live distance", liveCalibratedDistance(50, 1000, 500), 100 },
        { "area scales with the square", calibratedArea(100, 2, 10), 4 },
        { "area in hundredths", calibratedArea(1, 1, 3), 0.11 },
        { "scale bar at half zoom", double(scaleBarPixels(0.5, 10, 1, 8)), 40 },
        { "scale bar halves to even", double(scaleBarPixels(1, 1, 2, 5)), 2 },
        { "image width", imageWidthLength(15, 800, 400), 30 },
        { "image width is not rounded", imageWidthLength(1, 1, 3), 1.0 / 3 },
    };
    for (const CalibrationCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.expected);
    }
}

struct FailureCase {
    const char* name;
    // Kept as a callable so that the error is thrown inside the loop's try and not while the table
    // is built.
    std::function<void()> call;
    const char* message;
};

TEST(ArithmeticFailures, throwInsteadOfGivingInfinityOrNan)
{
    const char* byZero = "Division durch Null";
    const char* invalid = "Ungültige Gleitkommaoperation";
    const char* overflow = "Gleitkommaüberlauf";
    const double huge = std::numeric_limits<double>::max();
    // A nonzero value over zero is a division by zero, but 0 / 0 is an invalid operation. A result
    // beyond int, such as 2147483647 x 2, also counts as invalid; the overflow message is for
    // doubles.
    const FailureCase cases[] = {
        { "display width 0", [] { displayToTableRatio(1000, 0); }, byZero },
        { "no reference width yet", [] { tableToDisplayRatio(800, 0); }, byZero },
        { "length with P 0", [] { calibratedLength(5, 1, 0); }, byZero },
        { "length 0 with P 0", [] { calibratedLength(0, 1, 0); }, invalid },
        { "live distance with P 0", [] { liveCalibratedDistance(5, 1, 0); }, byZero },
        { "area with P 0", [] { calibratedArea(5, 1, 0); }, byZero },
        { "scale bar with L 0", [] { scaleBarPixels(1, 10, 0, 8); }, byZero },
        { "image width with P 0", [] { imageWidthLength(15, 800, 0); }, byZero },
        { "length overflows", [huge] { calibratedLength(huge, 10, 1); }, overflow },
        { "area overflows", [huge] { calibratedArea(1, huge, 1); }, overflow },
        { "position beyond int", [] { toTableCoordinate(std::numeric_limits<int>::max(), 2); },
            invalid },
        { "scale bar beyond int", [] { scaleBarPixels(1, 1e10, 1, 1); }, invalid },
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const FloatingPointError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        }
    }
}

} // namespace
