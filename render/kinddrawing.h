#pragma once

#include "render/canvas.h"
#include "render/tablereads.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

namespace mensorix {

class NumberTexts;

// Table coordinates to display pixels. The ratio is computed on first use, so
// that a pass whose table needs no coordinate also works without a reference.
class TableToDisplay {
public:
    TableToDisplay(int displayWidth, int referenceWidth);
    explicit TableToDisplay(double ratio);

    // Throws FloatingPointError while the reference width is 0.
    double ratio() const;
    int map(int tableCoordinate) const;
    // A position in table pixels that need not be whole.
    int map(double tableValue) const;

private:
    int m_displayWidth = 0;
    int m_referenceWidth = 0;
    mutable std::optional<double> m_ratio;
};

struct KindDrawingOptions {
    QString unit;
    bool showReference = true;
    int lineWidth = 1;
    bool whiteLabelBackground = true;
    QFont textLabelFont = canvasDefaultFont();
    QColor textLabelColor = Qt::black;
    QFont defaultLabelFont = canvasDefaultFont();
    QColor defaultLabelColor = Qt::black;
    bool operator==(const KindDrawingOptions&) const = default;
};

// A box in table units.
struct TableBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The points a drawing placed, in table units and on the display. Every
// fixed-size part of a drawing (label, arrowhead, arc, pen) stands at one of
// them, and lines run between them.
struct PlacedPoints {
    bool any = false;
    TableBox table;
    QRect display;

    void add(double x, double y, QPoint shown);
};

struct KindDrawingContext {
    const TableReads& table;
    const NumberTexts& numbers;
    const TableToDisplay& toDisplay;
    const KindDrawingOptions& options;
    // Where the points drawn are noted, when given.
    PlacedPoints* placed = nullptr;
};

// Each draws the measurement group whose first row is given, in the canvas's
// current drawing state, and reads the further rows of its group itself.
// Cells that a drawn figure needs but cannot read throw ConversionError;
// impossible arithmetic throws FloatingPointError.
void drawReference(Canvas& canvas, const KindDrawingContext& context, int firstRow);
void drawSeparateSegment(Canvas& canvas, const KindDrawingContext& context, int firstRow);
void drawConnectedSegments(Canvas& canvas, const KindDrawingContext& context, int firstRow);
// Both area kinds.
void drawArea(Canvas& canvas, const KindDrawingContext& context, int firstRow);
void drawAngle(Canvas& canvas, const KindDrawingContext& context, int firstRow);
void drawArrow(Canvas& canvas, const KindDrawingContext& context, int firstRow);
void drawTextLabel(Canvas& canvas, const KindDrawingContext& context, int firstRow);

// The lines of a label text, each (point size + 5) pixels below the one
// before, in the canvas's font; also for the preview of the label dialog.
void drawTextLines(Canvas& canvas, int x, int y, const QString& text, int pointSize);

// Draws the group by the kind in column 0 of the row, compared exactly.
// Returns false, drawing nothing, for any other text.
bool drawMeasurementGroup(Canvas& canvas, const KindDrawingContext& context, int firstRow);

} // namespace mensorix
