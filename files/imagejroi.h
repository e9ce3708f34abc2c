#pragma once

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

namespace mensorix {

// One selection as ImageJ keeps it in a .roi file (big-endian, a 64-byte
// header that starts with "Iout", a second header with the name), in pixels
// of the image it was made on.
struct ImageJRoi {
    // The type byte of the file.
    enum class Type {
        Polygon = 0,
        Rectangle = 1,
        Oval = 2,
        Line = 3,
        FreeLine = 4,
        PolyLine = 5,
        NoRoi = 6,
        Freehand = 7,
        Traced = 8,
        Angle = 9,
        Point = 10,
    };
    enum Subtype { Plain = 0, Text = 1, Arrow = 2, Ellipse = 3, Picture = 4, RotatedRectangle = 5 };

    Type type = Type::Polygon;
    int subtype = Plain;
    QString name;
    // The vertices of the polygon kinds, the two ends of a line; empty for
    // rectangles, ovals and text.
    std::vector<QPointF> points;
    // Rectangles, ovals and text: where they lie.
    QRectF bounds;
    // A rounded rectangle's corner diameter.
    int cornerDiameter = 0;
    // A text selection's text (lines separated by "\n") and font.
    QString text;
    QString fontName = QStringLiteral("SansSerif");
    int fontSize = 12;
    // A composite selection's outline as ImageJ stores it: a segment type
    // (0 move, 1 line, 2 quadratic, 3 cubic, 4 close) and its coordinates.
    std::vector<float> shape;
    // "key: value" lines.
    QString properties;
    // ARGB; 0 for none.
    quint32 strokeColor = 0;
    // ImageJ's group of the selection, 1 to 255; 0 for none.
    int group = 0;
};

// The bytes of a .roi file as ImageJ 1.52 and later read them. Sub-pixel
// coordinates are written wherever a point is not a whole pixel or lies
// beyond what ImageJ's 16-bit coordinates hold.
QByteArray encodeImageJRoi(const ImageJRoi& roi);

// Reads a .roi file as ImageJ's decoder does; fileName names the selection
// when the file holds no name. Throws FileError saying what is damaged.
ImageJRoi decodeImageJRoi(const QByteArray& bytes, const QString& fileName);

// The value of a "key: value" line of the properties; empty when there is none.
QString roiProperty(const QString& properties, const QString& key);

} // namespace mensorix
