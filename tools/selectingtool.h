#pragma once

#include "tools/selectiontool.h"
#include "tools/tool.h"

namespace mensorix {

class MeasuringTools;
class Session;

// The tool that selects measurements on the picture and moves them (by a
// handle, by the body or by the arrow keys), as a tool of the tool bar: it
// makes no measurement, shows what the pointer would grab and draws the
// selected measurement's handles.
class SelectingTool : public Tool {
public:
    SelectingTool(Session& session, ToolHost& host, MeasuringTools& gestures,
        std::function<MeasurementStyle()> style);

    ToolId id() const override { return ToolId::Selection; }
    QString name() const override { return QStringLiteral("auswahl"); }
    const char* hint() const override;
    QKeySequence key() const override { return QKeySequence(Qt::Key_V); }

    void press(QPoint display, ToolStep& step) override;
    void move(QPoint display, ToolStep& step) override;
    void release(QPoint display, ToolStep& step) override;
    bool key(const QKeyEvent& event, ToolStep& step) override;
    // Gives up what a measuring tool half made.
    void activate(bool imageTabActive, ToolStep& step) override;
    void deactivate(bool imageTabActive, const Tool& next, ToolStep& step) override;
    void paintOverlay() override;
    void rowMarked(int row) override;
    bool takesDeletion() override;

    SelectionTool& selection() { return m_selection; }

private:
    Session& m_session;
    ToolHost& m_host;
    MeasuringTools& m_gestures;
    SelectionTool m_selection;
    // The arrow key of the nudges since the last other change: a run of one
    // key is one undo step.
    int m_nudgeKey = 0;
};

} // namespace mensorix
