#pragma once

#include "model/measurementid.h"

#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <vector>

namespace mensorix {

class MeasurementTable;
class NumberTexts;

class KindType;
// The class of a kind text the program does not know.
const KindType& unknownKind();

// What a measurement's drawing takes on from the drawings before it in a
// pass. Colours, pen and brush are set afresh for every measurement; the
// labels' font is the pass's own until a text label leaves the default label
// font behind.
struct DrawingStart {
    // The reference draws with a red pen, every other kind with the
    // measurement colour.
    bool redPen = false;
    bool afterTextLabel = false;
    bool operator==(const DrawingStart&) const = default;
};

// A text a measurement draws, at a point in table space and offset from it
// by display pixels.
struct MeasurementLabel {
    enum Form {
        // " TEXT UNIT ", 5 pixels right of and below the point.
        Segment,
        // "G.: TEXT UNIT", 5 right of and 20 below.
        Total,
        // " TEXT UNIT² " at the point.
        Area,
        // " TEXT", 5 right of and below.
        Angle,
        // The lines of a text label, in the text label font.
        TextLines,
    };
    Form form = Segment;
    QPointF at;
    QString text;

    QPoint offset() const;
    // The text as it is drawn; for TextLines the text itself.
    QString shown(const QString& unit) const;
    bool operator==(const MeasurementLabel& other) const;
};

// One drawing operation of a measurement, in the order drawn. Points index
// into the measurement's points, labels into its labels.
struct MeasurementStep {
    enum Operation : quint8 {
        // From points[first] to points[first + 1].
        Line,
        // The closed outline of points[first] .. points[first + count - 1],
        // filled by the even-odd rule.
        Outline,
        // The 40-pixel arc round points[first], from the ray towards
        // points[first + 1] counter-clockwise to the ray towards points[first + 2].
        Arc,
        // The arrow from points[first] to points[first + 1] with its head.
        ArrowHead,
        Label,
        // A cross round points[first], kMarkerArm display pixels each way,
        // that keeps its size at every zoom: a counting point.
        Marker,
    };
    Operation operation = Line;
    int first = 0;
    int count = 0;
    bool operator==(const MeasurementStep&) const = default;
};

inline constexpr int kMarkerArm = 4;

// The fonts and pen a pass draws with, which decide how far the parts that
// keep their pixel size reach.
struct MeasurementStyle {
    int lineWidth = 1;
    QString unit;
    // The font of the labels before any text label, and after one.
    QFont passFont;
    QFont defaultLabelFont;
    QFont textLabelFont;
    bool operator==(const MeasurementStyle&) const = default;
};

// A box in table units.
struct TableBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool operator==(const TableBox&) const = default;
};

// A measurement group of the table, read once per revision.
struct Measurement {
    // The class of the kind in its first row (model/kinds/kindtype.h).
    const KindType* type = &unknownKind();
    MeasurementId id = 0;
    // What the user called it and the class it is in; an empty class is the
    // default class.
    QString name;
    QString className;
    // The group's rows; a reference written in another row is drawn from row 1.
    int firstRow = 0;
    int rowCount = 0;
    // False when a cell its drawing needs is no number (or its value cannot
    // be computed): drawing it then fails as the drawing from the cells does.
    bool readable = true;
    // Table coordinates, in the order the drawing visits them.
    std::vector<QPoint> points;
    std::vector<MeasurementLabel> labels;
    std::vector<MeasurementStep> steps;
    // An arrow's wing length in display pixels.
    int arrowWing = 0;
    DrawingStart start;
    // Every point and label position, in table units; only while placed.
    bool placed = false;
    TableBox bounds;

    // How far in display pixels, from the table bounds mapped to the display,
    // the drawing may set pixels: pen, arrowhead, arc and texts.
    int margin(const MeasurementStyle& style) const;
    // The kind's column-0 text; empty for an unknown kind.
    const QString& kindText() const;
    bool operator==(const Measurement&) const = default;
};

// The rows whose cells reading a measurement looked at: a span round its
// group, and perhaps the reference's row.
struct RowsRead {
    int first = 0;
    int last = -1;
    bool reference = false;
};

// Reads the group whose kind stands in the row. numbers gives the label
// texts their separator. Without read, a kind that shows its running number
// counts it from the table (the list numbers its measurements all at once).
Measurement readMeasurement(const MeasurementTable& table, int firstRow, const NumberTexts& numbers,
    bool afterTextLabel = false, RowsRead* read = nullptr);

// The number a measurement of a kind that numbers its points
// (KindType::runningNumber) shows: its place among those of its kind and class
// from row 1 down to it, counted from 1.
int runningNumber(const MeasurementTable& table, int firstRow);

// Every measurement group of a table revision, in the table's order, from
// row 1 on, each with its margin for the last style asked for. The label of
// a measurement that shows its running number holds it.
class MeasurementList {
public:
    MeasurementList() = default;
    // Measurements of the earlier list given (read at its table revision,
    // with the same separator) whose rows have not changed since are moved
    // over as they are; the earlier list is spent then.
    MeasurementList(const MeasurementTable& table, const NumberTexts& numbers,
        MeasurementList* earlier = nullptr, quint64 earlierRevision = 0);

    const std::vector<Measurement>& measurements() const { return m_measurements; }
    // Kept for the style until another is asked for.
    int margin(size_t index, const MeasurementStyle& style) const;
    // Rows follow the last measurement's first row: the pass goes on over
    // rows of no kind after it.
    bool rowsAfterLast() const { return m_rowsAfterLast; }

private:
    std::vector<Measurement> m_measurements;
    std::vector<RowsRead> m_read;
    bool m_rowsAfterLast = false;
    mutable MeasurementStyle m_style;
    mutable std::vector<int> m_margins;
};

} // namespace mensorix
