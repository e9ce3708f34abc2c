#pragma once

#include "model/classlist.h"
#include "model/measurementstate.h"
#include "model/measurementtable.h"

#include <QString>
#include <QUndoStack>
#include <functional>

namespace mensorix {

// A point of the undo history: what the measurements are and whether the
// caption above the scale-bar field names their unit. Before any unit was set
// it shows the form's first caption, which no unit gives. The scale list and
// the status bar show which calibration is in force.
struct HistoryPoint {
    MeasurementState measurements;
    bool unitInCaption = false;
    QString scaleEntryInForce;
    QString calibrationStatus;
    // The classes, so that undoing a change of them puts back the list and the
    // measurements' classes together.
    ClassList classes;

    bool operator==(const HistoryPoint&) const = default;
};

// The undo history of the measurements: one step for each completed change,
// holding the point before and the point after it.
//
// The history keeps the resting point, where the last step left the work.
// Whoever changes the measurements records the change once it is complete;
// what lies between, such as a measurement being made, is no step and an undo
// goes back to the resting point. Undo and redo put a point into effect through
// the apply function, which returns the point then in effect (a redraw may
// fill in derived values).
class MeasurementHistory {
public:
    using Apply = std::function<HistoryPoint(const HistoryPoint&)>;

    // Consecutive steps recorded as mergeable fold into one until endMerging:
    // typing a number is one step, not one per digit.
    enum class Merge { No, WithPrevious };

    explicit MeasurementHistory(Apply apply);
    MeasurementHistory(const MeasurementHistory&) = delete;
    MeasurementHistory& operator=(const MeasurementHistory&) = delete;

    // Undo and redo, their texts and whether they can run; the actions follow it.
    QUndoStack& stack() { return m_stack; }
    const QUndoStack& stack() const { return m_stack; }

    // Forgets every step and rests at current: a new piece of work.
    void restart(const HistoryPoint& current);
    const HistoryPoint& resting() const { return m_resting; }
    // Rests at current without a step, for a change that undoes nothing the
    // user would miss (a measurement given up).
    void settle(const HistoryPoint& current);
    // Records the change from the resting point to current as one step called
    // name, and rests at current. Records nothing when they are equal; returns
    // whether a step was added or extended.
    bool record(const QString& name, const HistoryPoint& current, Merge merge = Merge::No);
    // The next mergeable step starts a step of its own.
    void endMerging();

    // Put the point before the last step, or after the next, into effect.
    void undo();
    void redo();

private:
    class Step;

    Apply m_apply;
    QUndoStack m_stack;
    HistoryPoint m_resting;
    // Mergeable steps merge only with steps of the same run of typing.
    int m_mergeRun = 0;
};

// The kind of the measurement that a change wrote into: the group of the first
// row whose kind or points differ and that holds something afterwards (or,
// when only the values differ, of the first row that differs). Empty when the
// change only added or emptied rows.
QString changedKind(const MeasurementState& before, const MeasurementState& after);

// The kind of the last measurement in the table: while one is being made, the
// one being made.
QString lastKind(const MeasurementTable& table);

} // namespace mensorix
