#include "model/arithmetic.h"

#include "model/errors.h"

#include <QCoreApplication>
#include <cmath>
#include <limits>
#include <numbers>

namespace mensorix {

namespace {

// Every value here ends up in a table cell or a drawing position; an infinity
// or a NaN must stop the caller instead.
double checked(double value)
{
    if (std::isnan(value))
        throw FloatingPointError(
            QCoreApplication::translate("Arithmetic", "Ungültige Gleitkommaoperation"));
    if (std::isinf(value))
        throw FloatingPointError(QCoreApplication::translate("Arithmetic", "Gleitkommaüberlauf"));
    return value;
}

double quotient(double numerator, double denominator)
{
    if (denominator == 0) {
        throw FloatingPointError(numerator == 0
                ? QCoreApplication::translate("Arithmetic", "Ungültige Gleitkommaoperation")
                : QCoreApplication::translate("Arithmetic", "Division durch Null"));
    }
    return checked(numerator / denominator);
}

double roundedToHundredths(double value)
{
    // Ties go to the even hundredth: 0.125 becomes 12.5, then 12, then 0.12, while 0.375 becomes
    // 0.38.
    return checked(roundHalfEven(checked(value * 100)) / 100);
}

int roundedToInt(double value)
{
    const double rounded = roundHalfEven(checked(value));
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        throw FloatingPointError(
            QCoreApplication::translate("Arithmetic", "Ungültige Gleitkommaoperation"));
    return int(rounded);
}

double direction(int fromX, int fromY, int toX, int toY)
{
    const double degrees
        = std::atan2(double(toY) - fromY, double(toX) - fromX) * (180.0 / std::numbers::pi);
    // atan2 gives -180 to 180 degrees; from (0,0) to (0,-10) it is -90, returned as 270. Two equal
    // points give 0.
    return degrees < 0 ? degrees + 360 : degrees;
}

} // namespace

double roundHalfEven(double value)
{
    // Rounds half to even only in the default floating-point rounding mode.
    return std::nearbyint(value);
}

double pixelDistance(int x1, int y1, int x2, int y2)
{
    return roundedToHundredths(exactPixelDistance(x1, y1, x2, y2));
}

double exactPixelDistance(int x1, int y1, int x2, int y2)
{
    // In double: the squares of large coordinates do not fit in 32 bits.
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    return std::sqrt(dx * dx + dy * dy);
}

double clockwiseAngle(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return roundedToHundredths(exactClockwiseAngle(x1, y1, x2, y2, x3, y3, x4, y4));
}

double exactClockwiseAngle(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    double turn = direction(x3, y3, x4, y4) - direction(x1, y1, x2, y2) + 180;
    if (turn > 360)
        turn -= 360;
    if (turn < 0)
        turn += 360;
    return turn;
}

double displayToTableRatio(int referenceWidth, int displayWidth)
{
    return quotient(referenceWidth, displayWidth);
}

double tableToDisplayRatio(int displayWidth, int referenceWidth)
{
    return quotient(displayWidth, referenceWidth);
}

int toTableCoordinate(int displayPosition, double ratio)
{
    return roundedToInt(displayPosition * ratio);
}

int toDisplayPosition(int tableCoordinate, double ratio)
{
    return roundedToInt(ratio * tableCoordinate);
}

double shoelaceArea(std::span<const int> xs, std::span<const int> ys)
{
    double forward = 0;
    double backward = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        // The modulo joins the last point to the first. ys must be as long as xs, whose size alone
        // bounds the loop.
        const size_t next = (i + 1) % xs.size();
        forward += double(xs[i]) * ys[next];
        backward += double(xs[next]) * ys[i];
    }
    // The sign depends only on the direction of travel: a square of side 10 gives 200 and 0, or
    // the reverse, and 100 either way.
    return std::abs(forward - backward) / 2;
}

double calibratedLength(double pixelLength, double realLength, double pixelReference)
{
    return roundedToHundredths(exactCalibratedLength(pixelLength, realLength, pixelReference));
}

double exactCalibratedLength(double pixelLength, double realLength, double pixelReference)
{
    return quotient(pixelLength * realLength, pixelReference);
}

double exactCalibratedArea(double pixelArea, double realLength, double pixelReference)
{
    return quotient(realLength * realLength * pixelArea, pixelReference * pixelReference);
}

double liveCalibratedDistance(double pixelDistance, double realLength, double pixelReference)
{
    return roundedToHundredths(quotient(realLength * pixelDistance, pixelReference));
}

double calibratedArea(double pixelArea, double realLength, double pixelReference)
{
    return roundedToHundredths(exactCalibratedArea(pixelArea, realLength, pixelReference));
}

int scaleBarPixels(double tableToDisplay, double units, double realLength, double pixelReference)
{
    return roundedToInt(tableToDisplay * quotient(units * pixelReference, realLength));
}

double imageWidthLength(double realLength, int referenceWidth, double pixelReference)
{
    return quotient(realLength * referenceWidth, pixelReference);
}

} // namespace mensorix
