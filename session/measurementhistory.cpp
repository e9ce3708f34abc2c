#include "session/measurementhistory.h"

#include "model/measurementkind.h"

#include <QUndoCommand>
#include <algorithm>
#include <utility>

namespace mensorix {

namespace {

// Ids of mergeable steps: one per run of typing. QUndoStack merges a step into
// the one before only when both have the same id other than -1.
constexpr int kMergeIdBase = 1;
constexpr int kMergeRuns = 1 << 20;

using Row = std::array<QString, 7>;

bool holdsSomething(const Row& row)
{
    return !row[Kind].isEmpty() || !row[X1].isEmpty();
}

Row rowOf(const MeasurementState& state, qsizetype index)
{
    return index < state.rows.size() ? state.rows[index] : Row {};
}

// The kind of the group that the row at index belongs to: the nearest kind at
// or above it.
QString kindAbove(const MeasurementState& state, qsizetype index)
{
    for (qsizetype i = std::min(index, state.rows.size() - 1); i >= 0; --i) {
        if (!state.rows[i][Kind].isEmpty())
            return state.rows[i][Kind];
    }
    return QString();
}

bool pointsDiffer(const Row& a, const Row& b)
{
    for (int column = Kind; column <= Y2; ++column) {
        if (a[column] != b[column])
            return true;
    }
    return false;
}

} // namespace

class MeasurementHistory::Step : public QUndoCommand {
public:
    Step(MeasurementHistory& history, const QString& name, HistoryPoint before, HistoryPoint after,
        int id)
        : QUndoCommand(name)
        , m_history(history)
        , m_before(std::move(before))
        , m_after(std::move(after))
        , m_id(id)
    {
    }

    int id() const override { return m_id; }

    bool mergeWith(const QUndoCommand* other) override
    {
        // Only steps of this class share an id.
        m_after = static_cast<const Step*>(other)->m_after;
        // Typing back what was there leaves no step.
        setObsolete(m_before == m_after);
        return true;
    }

    void undo() override { m_history.m_resting = m_history.m_apply(m_before); }

    void redo() override
    {
        // The change is in effect when the step is recorded.
        if (!m_recorded) {
            m_recorded = true;
            return;
        }
        m_history.m_resting = m_history.m_apply(m_after);
    }

private:
    MeasurementHistory& m_history;
    HistoryPoint m_before;
    HistoryPoint m_after;
    int m_id;
    bool m_recorded = false;
};

MeasurementHistory::MeasurementHistory(Apply apply)
    : m_apply(std::move(apply))
{
}

void MeasurementHistory::restart(const HistoryPoint& current)
{
    m_stack.clear();
    endMerging();
    m_resting = current;
}

void MeasurementHistory::settle(const HistoryPoint& current)
{
    endMerging();
    m_resting = current;
}

bool MeasurementHistory::record(const QString& name, const HistoryPoint& current, Merge merge)
{
    if (merge == Merge::No)
        endMerging();
    if (current == m_resting)
        return false;
    HistoryPoint before = std::exchange(m_resting, current);
    const int id = merge == Merge::WithPrevious ? kMergeIdBase + m_mergeRun : -1;
    m_stack.push(new Step(*this, name, std::move(before), current, id));
    return true;
}

void MeasurementHistory::endMerging()
{
    m_mergeRun = (m_mergeRun + 1) % kMergeRuns;
}

void MeasurementHistory::undo()
{
    endMerging();
    m_stack.undo();
}

void MeasurementHistory::redo()
{
    endMerging();
    m_stack.redo();
}

QString changedKind(const MeasurementState& before, const MeasurementState& after)
{
    // A redraw refills the values of rows the change did not touch, so the
    // kinds and points find the change first.
    for (const bool pointsOnly : { true, false }) {
        for (qsizetype i = 0; i < after.rows.size(); ++i) {
            const Row& now = after.rows[i];
            const Row then = rowOf(before, i);
            if (holdsSomething(now) && (pointsOnly ? pointsDiffer(now, then) : now != then))
                return kindAbove(after, i);
        }
    }
    return QString();
}

QString lastKind(const MeasurementTable& table)
{
    for (int row = table.rows() - 1; row >= 1; --row) {
        if (table.cell(Kind, row).isEmpty() && table.cell(X1, row).isEmpty())
            continue;
        for (int above = row; above >= 1; --above) {
            if (!table.cell(Kind, above).isEmpty())
                return table.cell(Kind, above);
        }
        break;
    }
    return QString();
}

} // namespace mensorix
