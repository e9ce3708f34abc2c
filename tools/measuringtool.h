#pragma once

#include "tools/measuringtools.h"
#include "tools/tool.h"

#include <memory>
#include <optional>
#include <vector>

namespace mensorix {

// A tool that makes measurements of one kind: the gestures all of them share
// (the reference first, the rubber band, a drag as two presses) and what its
// kind does with a press, a move and a release.
class MeasuringTool : public Tool {
public:
    explicit MeasuringTool(MeasuringTools& gestures);

    void press(QPoint display, ToolStep& step) override;
    void move(QPoint display, ToolStep& step) override;
    void release(QPoint display, ToolStep& step) override;
    void activate(bool imageTabActive, ToolStep& step) override;
    // Another measuring tool completes or gives up what this one half made;
    // the selection tool gives it up itself.
    void deactivate(bool imageTabActive, const Tool& next, ToolStep& step) override;

protected:
    // The press once the reference is complete; closedAt: where a press
    // closed a polygon just before.
    virtual void pressOwn(QPoint display, std::optional<QPoint> closedAt) = 0;
    // The second line shows its angle while it follows the pointer.
    virtual bool showsAngle() const { return false; }
    virtual void moveOwn(QPoint display) { (void)display; }
    virtual void releaseOwn() { }

    MeasuringTools& m_gestures;
};

// The measuring tools of the tool bar, in its order.
std::vector<std::unique_ptr<Tool>> makeMeasuringTools(MeasuringTools& gestures);

} // namespace mensorix
