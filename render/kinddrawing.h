#pragma once

#include "model/measurementlist.h"
#include "render/canvas.h"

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

class MeasurementTable;

struct KindDrawingContext {
    const MeasurementTable& table;
    const NumberTexts& numbers;
    const TableToDisplay& toDisplay;
    const KindDrawingOptions& options;
};

// Draws the measurement in the canvas's current drawing state. One whose
// cells cannot be read is drawn from the table's cells as far as they go:
// cells that a drawn figure needs but cannot read throw ConversionError;
// impossible arithmetic throws FloatingPointError.
void drawMeasurement(
    Canvas& canvas, const KindDrawingContext& context, const Measurement& measurement);
// Takes on the drawing state the measurement's drawing would leave, drawing
// nothing: for the last measurement of a pass when it lies wholly outside the
// part drawn, whose state the next pass starts from. Only for a readable one.
void leaveAsDrawn(
    Canvas& canvas, const KindDrawingOptions& options, const Measurement& measurement);

// The lines of a label text, each (point size + 5) pixels below the one
// before, in the canvas's font; also for the preview of the label dialog.
void drawTextLines(Canvas& canvas, int x, int y, const QString& text, int pointSize);

// Draws the group by the kind in column 0 of the row, compared exactly.
// Returns false, drawing nothing, for any other text.
bool drawMeasurementGroup(Canvas& canvas, const KindDrawingContext& context, int firstRow);

} // namespace mensorix
