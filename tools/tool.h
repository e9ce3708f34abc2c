#pragma once

#include "tools/toolhost.h"

#include <QKeySequence>
#include <QPoint>
#include <QString>

class QKeyEvent;

namespace mensorix {

// What a gesture of a tool means to the undo history.
struct ToolStep {
    enum What {
        // Nothing the history needs to know.
        None,
        // A measurement may have been completed: a step named by the kind it
        // wrote into, else by the tool's kind.
        Measuring,
        // A step of this name; merge: one with the step before of the same run.
        Named,
        // Something no one would undo (a measurement given up) changed.
        Settle,
    };
    What what = None;
    QString name;
    bool merge = false;
    // The merging step starts a run of its own.
    bool newRun = false;
};

// A tool of the tool bar: the window forwards the image control's events to
// the active one, which owns what it makes until it is complete. Gestures
// report what they mean for the undo history; the toolbox
// (usecases/toolbox.h) records it.
// Throws ConversionError or FloatingPointError for cells that are not numbers.
class Tool {
public:
    virtual ~Tool() = default;

    virtual ToolId id() const = 0;
    // The object name of its tool button, the hint its tool tip shows and
    // the key that chooses it.
    virtual QString name() const = 0;
    virtual const char* hint() const = 0;
    virtual QKeySequence key() const = 0;
    // The kind of measurement it makes; empty for none.
    virtual QString kind() const { return QString(); }

    // Each gesture sets what it means for the history in step before it can
    // fail, so that a change it completed is recorded even when its redraw failed.
    virtual void press(QPoint display, ToolStep& step) = 0;
    virtual void move(QPoint display, ToolStep& step) = 0;
    virtual void release(QPoint display, ToolStep& step) = 0;
    // Qt reports the second press of a double click as a double click; the
    // tools take it as the press it is.
    virtual void doubleClick(QPoint display, ToolStep& step) { press(display, step); }
    // A key pressed over the picture; true when the tool took it.
    virtual bool key(const QKeyEvent& event, ToolStep& step)
    {
        (void)event;
        (void)step;
        return false;
    }
    // Chosen, with the picture in view or not.
    virtual void activate(bool imageTabActive, ToolStep& step) = 0;
    // Another tool, next, is chosen instead.
    virtual void deactivate(bool imageTabActive, const Tool& next, ToolStep& step) = 0;
    // Draws over the shown picture after each redraw (the selection's handles).
    virtual void paintOverlay() { }
    // The user marked a row of the table.
    virtual void rowMarked(int row) { (void)row; }
    // Before a deletion: true when it removes this tool's selection, whose
    // row is then the table's current row.
    virtual bool takesDeletion() { return false; }
};

} // namespace mensorix
