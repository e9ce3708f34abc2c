#pragma once

#include <span>

namespace mensorix {

// The one rounding of the program: to the nearest integer, halves to even.
double roundHalfEven(double value);

// Length of the segment in pixels, rounded to hundredths.
double pixelDistance(int x1, int y1, int x2, int y2);

// The same length unrounded, for what is computed from it further (exports,
// statistics): rounding it first would round those values twice.
double exactPixelDistance(int x1, int y1, int x2, int y2);

// Clockwise angle in degrees (0 to 360, hundredths) from the first line
// (x1, y1)->(x2, y2) to the second line (x3, y3)->(x4, y4); y grows downwards.
double clockwiseAngle(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

double exactClockwiseAngle(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

// Area enclosed by the vertices, the last joined to the first (shoelace
// formula); a self-crossing outline gives the absolute value of the signed sum.
double shoelaceArea(std::span<const int> xs, std::span<const int> ys);

// Between display pixels and table coordinates, which count pixels of the
// reference width (the picture's). These throw FloatingPointError while the
// divisor is 0.
double displayToTableRatio(int referenceWidth, int displayWidth);
double tableToDisplayRatio(int displayWidth, int referenceWidth);
int toTableCoordinate(int displayPosition, double ratio);
int toDisplayPosition(int tableCoordinate, double ratio);

// L is the real length of the reference, P its pixel length. Each throws
// FloatingPointError instead of returning an infinity or a NaN (P = 0, L = 0
// for the scale bar, overflow).
double calibratedLength(double pixelLength, double realLength, double pixelReference);
double liveCalibratedDistance(double pixelDistance, double realLength, double pixelReference);
double calibratedArea(double pixelArea, double realLength, double pixelReference);
// The same two unrounded.
double exactCalibratedLength(double pixelLength, double realLength, double pixelReference);
double exactCalibratedArea(double pixelArea, double realLength, double pixelReference);
int scaleBarPixels(double tableToDisplay, double units, double realLength, double pixelReference);
double imageWidthLength(double realLength, int referenceWidth, double pixelReference);

} // namespace mensorix
