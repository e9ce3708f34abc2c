#pragma once

#include "model/measurementlist.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace mensorix {

class KindPainter;
class KindReader;
class MeasurementTable;
class NumberTexts;

// A cell pair that holds a point: its row and its X column; Y is the next.
using PointCells = std::pair<int, int>;

// A point of a measurement that can be dragged, with the cells that hold it:
// an end of a segment, a vertex, a point of an angle. Where the next segment
// of a chain or the second line of an angle starts at the same point, both
// rows' cells move together.
struct EditablePoint {
    QPoint table;
    // The rows and X columns of the cells; the Y column is the one after.
    std::vector<PointCells> cells;
};

// What a kind asks of the pen, brush and fonts around its steps. The
// renderer knows the colours, widths and fonts each stands for.
enum class StyleRequest : quint8 {
    None,
    // The reference's labels: red.
    ReferenceFont,
    // An area's inside is filled.
    SolidBrush,
    // Red, twice the line width.
    ArrowPen,
    // Back to the line width.
    LinePen,
    TextLabelFont,
    DefaultLabelFont,
};

// Before and after the steps of one measurement.
struct KindStyle {
    // False: nothing of it is drawn, and it changes no state.
    bool drawn = true;
    StyleRequest before = StyleRequest::None;
    StyleRequest after = StyleRequest::None;
};

// The colour a measurement's lines start in.
enum class PenColour : quint8 { Measurement, Reference };

// What the exports take of a group: its points as they list them and the
// value they compute from the points (never from the table's columns 5 and 6).
struct ExportGeometry {
    enum class Measure : quint8 { None, Length, Area, Angle };
    Measure measure = Measure::None;
    std::vector<PointCells> points;
    // Length: the sum of these segments.
    std::vector<std::pair<PointCells, PointCells>> segments;
    // Angle: the first line's start and the vertex, the second line's start
    // and end.
    std::array<PointCells, 4> angle {};
    // The row whose column 5 holds the value as the table shows it, for an
    // export that cannot read the points; -1 for none.
    int shownValueRow = -1;
    // The text of a text label, in X2 of its first row.
    bool text = false;
};

// One measurement kind: how its group of rows reads and what it writes, its
// geometry for the exports, what its drawing asks for, and its handles. A
// kind is one class on this interface and one line in the registry
// (model/kinds/kindregistry.cpp).
class KindType {
public:
    virtual ~KindType() = default;

    // -- Rows
    // Column 0 of the group's first row, matched exactly.
    virtual const QString& text() const = 0;
    // False only for a kind text the program does not know.
    virtual bool known() const { return true; }
    // Its group ends before the first row without X1, and its first row
    // holds its area in columns 5 and 6.
    virtual bool isArea() const { return false; }
    // Every row with an end point holds its length in columns 5 and 6,
    // computed from the reference's.
    virtual bool holdsSegmentLengths() const { return false; }
    // X2 of the first row holds a text, not a coordinate.
    virtual bool textInX2() const { return false; }
    // Column 5 of the row after the first holds an angle with "° ".
    virtual bool angleInDistance() const { return false; }
    // The row its points stand in: the reference's are row 1, wherever its
    // kind text stands.
    virtual int pointsRow(int firstRow) const { return firstRow; }
    // How many rows the group has, from its first and last row.
    virtual int rowCount(int firstRow, int lastRow) const { return lastRow - firstRow + 1; }
    // Reads the group's cells in the order the drawing visits them into
    // points, labels and steps (see KindReader). Throws for a cell that is
    // no number.
    virtual void read(KindReader& reader) const = 0;

    // -- Geometry
    // How the exports name one in a few letters; its text unless shorter.
    virtual QString shortName() const { return text(); }
    // Counted and numbered by the exports below row 1.
    virtual bool numbered() const { return true; }
    // What its export values measure, for the statistics.
    virtual ExportGeometry::Measure measure() const { return ExportGeometry::Measure::None; }
    // None while it is not complete enough to export.
    virtual std::optional<ExportGeometry> exportGeometry(
        const MeasurementTable& table, int firstRow, int lastRow) const = 0;

    // -- Drawing
    virtual PenColour penColour() const { return PenColour::Measurement; }
    virtual KindStyle style(const Measurement& measurement, bool showReference) const;
    // Its drawing leaves the default label font to the measurements after it.
    virtual bool leavesLabelFont() const { return false; }
    // Its first label shows its running number among the measurements of its
    // kind and class (runningNumber, model/measurementlist.h).
    virtual bool runningNumber() const { return false; }
    // Draws a group whose cells could not be read straight from the cells,
    // failing where a cell it needs cannot be read.
    virtual void drawFromCells(KindPainter& painter, const MeasurementTable& table,
        const NumberTexts& numbers, int firstRow) const = 0;

    // -- Handles
    // Moved only whole, by its position (a text label): no handles.
    virtual bool movesWhole() const { return false; }
    // Its points that can be dragged, in the order of its rows.
    virtual std::vector<EditablePoint> editablePoints(
        const MeasurementTable& table, const Measurement& measurement) const;
    // Moving it recalibrates every measurement.
    virtual bool recalibrates() const { return false; }
    // After its points moved: what it derives from them itself.
    virtual void pointsMoved(
        MeasurementTable& table, int firstRow, const NumberTexts& numbers) const;
};

// The kind whose text stands in column 0; the unknown kind for any other.
const KindType& kindType(const QString& text);
// The kind of no known text; its class answers every question with nothing.
const KindType& unknownKind();
// Every known kind, in the order of registration.
const std::vector<const KindType*>& knownKinds();

} // namespace mensorix
