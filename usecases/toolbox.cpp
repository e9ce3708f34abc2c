#include "usecases/toolbox.h"

#include "model/measurementkind.h"
#include "session/document.h"
#include "session/session.h"
#include "tools/measuringtool.h"
#include "tools/rowselection.h"
#include "usecases/classediting.h"

#include <QKeyEvent>

namespace mensorix {

Toolbox::Toolbox(
    Session& session, Document& document, ToolHost& host, std::function<MeasurementStyle()> style)
    : m_session(session)
    , m_document(document)
    , m_host(host)
    , m_gestures(session, host)
{
    // The registration of the tools: one line each.
    m_tools = makeMeasuringTools(m_gestures);
    auto selecting = std::make_unique<SelectingTool>(session, host, m_gestures, std::move(style));
    m_selecting = selecting.get();
    m_tools.push_back(std::move(selecting));
    m_active = m_tools.front().get();
}

Tool& Toolbox::tool(ToolId id) const
{
    for (const std::unique_ptr<Tool>& tool : m_tools) {
        if (tool->id() == id)
            return *tool;
    }
    return *m_tools.front();
}

void Toolbox::record(const ToolStep& step, const Tool& tool)
{
    m_document.host().reportingFailures([&] {
        switch (step.what) {
        case ToolStep::None:
            break;
        case ToolStep::Measuring:
            if (giveNewMeasurementsTheCurrentClass(m_session, m_document)
                && !m_document.measurementHalfMade())
                // One being made shows its colour when it is complete, as that
                // press redraws; a redraw now would take its rubber band.
                m_host.redraw();
            m_document.recordMeasuring(tool.kind());
            break;
        case ToolStep::Named:
            if (step.newRun)
                m_document.endMerging();
            m_document.record(step.name,
                step.merge ? MeasurementHistory::Merge::WithPrevious
                           : MeasurementHistory::Merge::No);
            break;
        case ToolStep::Settle:
            m_document.settle();
            break;
        }
    });
}

void Toolbox::run(const std::function<void(ToolStep&)>& gesture)
{
    Tool& tool = *m_active;
    ToolStep step;
    m_document.host().reportingFailures([&] { gesture(step); });
    record(step, tool);
}

void Toolbox::choose(ToolId id, bool imageTabActive)
{
    Tool& next = tool(id);
    if (&next == m_active)
        return;
    Tool& before = *m_active;
    m_active = &next;
    ToolStep step;
    m_document.host().reportingFailures([&] { before.deactivate(imageTabActive, next, step); });
    record(step, before);
    run([&](ToolStep& s) { next.activate(imageTabActive, s); });
}

void Toolbox::press(QPoint display)
{
    run([&](ToolStep& step) { m_active->press(display, step); });
}

void Toolbox::move(QPoint display)
{
    run([&](ToolStep& step) { m_active->move(display, step); });
}

void Toolbox::release(QPoint display)
{
    run([&](ToolStep& step) { m_active->release(display, step); });
}

void Toolbox::doubleClick(QPoint display)
{
    run([&](ToolStep& step) { m_active->doubleClick(display, step); });
}

bool Toolbox::key(const QKeyEvent& event)
{
    bool taken = false;
    run([&](ToolStep& step) { taken = m_active->key(event, step); });
    return taken;
}

void Toolbox::escape(bool imageTabActive)
{
    m_document.host().reportingFailures([&] {
        // Only the reference's rubber band goes: the table is put back as it
        // was before its first point and the picture is not drawn anew, so
        // nothing is recomputed and the recovery file has nothing new to keep.
        if (m_gestures.eraseReferenceRubberBand()) {
            m_document.discardHalfMadeReference();
            m_host.referenceWidthChanged();
        } else if (discardHalfMadeMeasurement(m_session, imageTabActive)) {
            m_host.redraw();
        }
    });
    record({ ToolStep::Settle }, *m_active);
}

void Toolbox::paintOverlay()
{
    m_active->paintOverlay();
}

void Toolbox::rowMarked(int row)
{
    m_active->rowMarked(row);
}

bool Toolbox::takesDeletion()
{
    bool taken = false;
    m_document.host().reportingFailures([&] { taken = m_active->takesDeletion(); });
    return taken;
}

} // namespace mensorix
