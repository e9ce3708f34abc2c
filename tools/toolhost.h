#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QString>
#include <Qt>

namespace mensorix {

class TransientDrawing;

// The tool bar's measuring tools.
enum class ToolId {
    SeparateSegment,
    ConnectedSegments,
    PolygonArea,
    RoundArea,
    Angle,
    TextLabel,
    Arrow,
    // Sets counting points, without a reference.
    Counting,
    // Selects measurements and moves them; draws nothing.
    Selection,
    // Outlines by a click: the wand and the edge-following scissors.
    Wand,
    Scissors
};

// What the measuring tools need from the window around them. The main window
// implements it; tests fake it.
class ToolHost {
public:
    virtual ~ToolHost() = default;

    // The image control shows a picture (an image is open).
    virtual bool hasPicture() const = 0;
    // Drawing over the image control's picture, for rubber-band lines and
    // traced outlines; they never reach a pass or a saved picture.
    virtual TransientDrawing& transientDrawing() = 0;
    // Something was drawn as transient drawing inside this area.
    virtual void transientCanvasChanged(const QRect& area) = 0;
    // Recomputes the table and draws the shown part of the picture anew
    // (bmpaktualisieren).
    virtual void redraw() = 0;
    // Shows the calibration dialog and hides the main window.
    virtual void showCalibrationDialog() = 0;
    // Brings the text label dialog to the front with its position fields.
    virtual void showTextLabelDialog(const QString& left, const QString& top) = 0;
    // Status panel 0 (position), 1 (distance) or 2 (angle).
    virtual void setStatusText(int panel, const QString& text) = 0;
    // Whether a Shift key is down right now, not when the event was queued.
    virtual bool shiftDown() const = 0;
    // The modifier keys down right now (the wand's Shift and Alt).
    virtual Qt::KeyboardModifiers modifiersDown() const
    {
        return QGuiApplication::queryKeyboardModifiers();
    }
    // The hidden label that shows the reference width changed.
    virtual void referenceWidthChanged() = 0;
    // The pointer over the picture.
    virtual void setCursor(Qt::CursorShape shape) = 0;
    // Scrolls the display area into view, unless it is shown whole.
    virtual void ensureVisible(const QRect& area) = 0;
};

} // namespace mensorix
