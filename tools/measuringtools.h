#pragma once

#include "tools/toolhost.h"

#include <QPoint>
#include <QString>
#include <optional>

namespace mensorix {

class Session;
class Tool;

// What every measuring tool's presses, pointer moves and releases on the image
// share: they write the points of the measurements into the table and keep the
// rubber-band line and the status texts up to date. Their state lives in the
// session's table and tool flags, apart from the press a drag started from.
// Each tool (tools/measuringtool.h) adds what its kind does with a press.
// Throws ConversionError or FloatingPointError for cells that are not numbers;
// what was written before stays written.
class MeasuringTools {
public:
    MeasuringTools(Session& session, ToolHost& host);

    // For the tools that make their measurements without the shared gestures.
    Session& session() const { return m_session; }
    ToolHost& host() const { return m_host; }

    // The start of every press: makes the open row current and places the
    // reference's points while it has none. True when the press is the
    // tool's own; closedAt: where a press closed a polygon just before.
    bool beginPress(QPoint display, std::optional<QPoint>* closedAt = nullptr);
    // Shows the position and moves the rubber band; showsAngle: the angle of
    // the second line too. True when the tool's own move may follow.
    bool move(QPoint display, bool showsAngle = false);
    // Ends a drag: a release far enough from the press places the segment's
    // other end as tool's move and press would.
    void release(QPoint display, Tool& tool);
    // The release that ends a traced outline.
    void endRoundArea();

    // The presses of each kind, once beginPress let them through.
    void pressSegment(QPoint display, const QString& kind);
    void pressConnectedSegments(QPoint display);
    void pressPolygonArea(QPoint display);
    void pressRoundArea(QPoint display);
    void pressAngle(QPoint display);
    void pressTextLabel(QPoint display);
    // A move with the round-area tool traces its outline while the button is held.
    void traceRoundArea(QPoint display);
    // A counting point where the press is, also on a picture without a
    // reference, which it never starts: counting needs no calibration.
    // False without a picture.
    bool pressCountPoint(QPoint display);
    // Removes the counting point under the press (within the grab tolerance;
    // of several, the one drawn last); false when there is none.
    bool removeCountPointAt(QPoint display);
    // Whether Shift is held as the press is handled.
    bool shiftDown() const { return m_host.shiftDown(); }

    // What ending a half-made measurement did to it.
    enum class Ending { Nothing, Completed, Discarded };
    // Ends the measurement being made, for another tool that cannot go on
    // with it: an area of at least three points is completed as its own end
    // gesture completes it, a chain keeps its complete segments, and anything
    // less is discarded as Escape discards it; an open reference loses its
    // first point. Redraws when it ended something.
    Ending finishOrDiscard(bool imageTabActive);
    // Escape while the reference waits for its end point: its rubber band goes
    // from the shown picture, which is otherwise left as it is. False, and
    // nothing done, when no reference is half made.
    bool eraseReferenceRubberBand();

private:
    QPoint imagePixelAt(QPoint display) const;

    struct OpenSegment {
        QPoint start; // table coordinates
        bool isReference = false;
    };

    int openRow() const;
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);
    void setPoint(int xColumn, int row, QPoint table);
    void appendRow();
    QPoint toTable(QPoint display) const;
    QPoint toDisplay(QPoint table) const;

    int groupStart(int row) const;
    Ending endHalfMade(bool imageTabActive);
    bool closesOnFirstVertex(QPoint display) const;
    void placeFirstReferencePoint(QPoint display);
    void placeSecondReferencePoint();

    std::optional<OpenSegment> openSegment() const;
    void moveRubberBand(QPoint display, QPoint start);
    void showDistance(QPoint start, QPoint end);
    void showAngle(QPoint start, QPoint end);

    Session& m_session;
    ToolHost& m_host;
    // Where the press was that opened a segment, in display coordinates: a
    // release far enough away from it places the segment's other end.
    std::optional<QPoint> m_dragFrom;
    // Where a press closed a polygon on its first vertex: the second press of
    // a double click there, with no move between, starts no new polygon.
    std::optional<QPoint> m_closedAt;
};

} // namespace mensorix
