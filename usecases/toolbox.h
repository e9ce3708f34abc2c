#pragma once

#include "tools/measuringtools.h"
#include "tools/selectingtool.h"
#include "tools/tool.h"

#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;

namespace mensorix {

class Document;
class Session;

// The tools of the tool bar, one object each, and which one is active. The
// window forwards the image control's events here; the active tool handles
// them and the toolbox makes what they did a step of the document's undo
// history. Failures are reported through the document's host.
class Toolbox {
public:
    // style: the fonts and pen the picture is drawn with now.
    Toolbox(Session& session, Document& document, ToolHost& host,
        std::function<MeasurementStyle()> style);

    // In the tool bar's order.
    const std::vector<std::unique_ptr<Tool>>& tools() const { return m_tools; }
    Tool& tool(ToolId id) const;
    Tool& active() const { return *m_active; }
    // Chooses the tool; the one before completes or gives up what it half made.
    void choose(ToolId id, bool imageTabActive);

    void press(QPoint display);
    void move(QPoint display);
    void release(QPoint display);
    void doubleClick(QPoint display);
    // A key over the picture or the window; true when the active tool took it.
    bool key(const QKeyEvent& event);
    // Escape that no tool took: gives up the measurement being made. Only the
    // reference's rubber band goes from the shown picture, which is otherwise
    // not drawn anew; referenceWidthChanged tells the window.
    void escape(bool imageTabActive);
    // After each redraw.
    void paintOverlay();
    void rowMarked(int row);
    // Before a deletion: true when it removes the selected measurement.
    bool takesDeletion();

    // The gestures the measuring tools share, and the selection.
    MeasuringTools& gestures() { return m_gestures; }
    SelectionTool& selection() { return m_selecting->selection(); }

private:
    void run(const std::function<void(ToolStep&)>& gesture);
    void record(const ToolStep& step, const Tool& tool);

    Session& m_session;
    Document& m_document;
    ToolHost& m_host;
    MeasuringTools m_gestures;
    SelectingTool* m_selecting = nullptr;
    std::vector<std::unique_ptr<Tool>> m_tools;
    Tool* m_active = nullptr;
};

} // namespace mensorix
