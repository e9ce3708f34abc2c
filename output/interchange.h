#pragma once

#include "model/classlist.h"
#include "model/measurementstate.h"
#include "output/measurementshapes.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QPointF>
#include <QString>
#include <vector>

namespace mensorix {

class NumberTexts;

// ImageJ ROI sets and GeoJSON, in pixels of the opened picture, which the
// table points are.

// A ZIP of one .roi file per measurement, named as shapeName: the reference
// and separate segments as lines, arrows as lines with an arrow head, chains as
// polylines, polygonal areas as polygons, round areas as freehand outlines,
// angles as three-point angles and text labels as text selections. Each
// carries its kind, value and unit as properties and the colour as its stroke.
// A measurement of a class carries the class's colour instead, its place in
// the list as ImageJ's group (up to 255) and its name as the property
// "Klasse". The counting points of a class are one multi-point selection,
// where its first point is: ImageJ counts them per selection and shows them as
// one, and a thousand points stay one entry of the ROI Manager.
QByteArray roiSet(const std::vector<MeasurementShape>& shapes, const QColor& color,
    const QDateTime& written, const ClassList& classes = {});

// A FeatureCollection as QuPath reads it: LineString for segments, chains and
// arrows, Polygon for areas, MultiPoint for an angle, Point for a text label
// (named with its text); properties objectType "annotation", name, kind,
// measurements {value, unit} and color [r, g, b]. A measurement of a class has
// its colour and the classification {name, color} as QuPath writes it; the
// counting points of a class are one MultiPoint feature.
QByteArray geoJson(const std::vector<MeasurementShape>& shapes, const QColor& color,
    const ClassList& classes = {});

// A measurement read from another program, in pixels of the picture.
struct ImportedMeasurement {
    QString kind;
    std::vector<QPointF> points;
    QString text;
    // For a reference: its real length as written (a point or a comma) and unit.
    QString realLength;
    QString unit;
    // Its class; empty for none.
    QString className;
};

struct ImportedSet {
    std::vector<ImportedMeasurement> measurements;
    // Selections or features that have no measurable kind.
    int skipped = 0;
    // The classes the measurements name, in the order they first come, with
    // the colour the file gives them (invalid for none).
    std::vector<MeasurementClass> classes;
    // What the measurements hold in all, against the limits of a file.
    qsizetype points = 0;
    qsizetype textCharacters = 0;
};

// A .zip of .roi files, or one .roi file. Ovals, rectangles and composite
// selections of one outline become round or polygonal areas; points become
// text labels named as the point, unless they are counting points (so called,
// or of a group or class): then each point is one. A selection's class is its
// property "Klasse", else its group as "Gruppe n". Throws FileError naming the file when it
// is damaged or no ImageJ selection, when it makes more points or longer texts
// than model/contentlimits.h allows, and naming the selection when a
// reference states a length that is no calibration (0, negative, not finite).
ImportedSet readRoiSet(const QString& path);
// A FeatureCollection, a Feature or an array of features; a feature's class
// is its classification. Throws FileError
// naming the file when it is no GeoJSON or not one of those, and for the same
// limits and references as a ROI set.
ImportedSet readGeoJson(const QString& path);

// The measurements with the imported ones appended before the open row, in
// table coordinates. A reference fills an empty reference row once, with its
// length and unit as a calibration gives them; otherwise it becomes a
// separate segment, as does a reference without a length. The reference width
// becomes the picture's width; without a calibration the values stay empty.
// Throws FileError naming the file for points beyond the table's range.
MeasurementState withImported(const MeasurementState& current, const ImportedSet& imported,
    int imageWidth, const NumberTexts& numbers, const QString& path);

} // namespace mensorix
