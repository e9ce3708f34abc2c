#include "tools/measuringtool.h"

#include "model/measurementkind.h"
#include "tools/countingtool.h"
#include "tools/scissorstool.h"
#include "tools/tracedareas.h"
#include "tools/wandtool.h"

#include <QCoreApplication>
#include <memory>
#include <vector>

namespace mensorix {

MeasuringTool::MeasuringTool(MeasuringTools& gestures)
    : m_gestures(gestures)
{
}

void MeasuringTool::press(QPoint display, ToolStep& step)
{
    step = { ToolStep::Measuring };
    std::optional<QPoint> closedAt;
    if (m_gestures.beginPress(display, &closedAt))
        pressOwn(display, closedAt);
}

void MeasuringTool::move(QPoint display, ToolStep& /*step*/)
{
    if (m_gestures.move(display, showsAngle()))
        moveOwn(display);
}

void MeasuringTool::release(QPoint display, ToolStep& step)
{
    step = { ToolStep::Measuring };
    m_gestures.release(display, *this);
    releaseOwn();
}

void MeasuringTool::activate(bool /*imageTabActive*/, ToolStep& /*step*/) { }

void MeasuringTool::deactivate(bool imageTabActive, const Tool& next, ToolStep& step)
{
    if (next.kind().isEmpty())
        return;
    // One completed is a step even when its redraw failed.
    step = { ToolStep::Measuring };
    // A measurement given up leaves no step, as with Escape.
    if (m_gestures.finishOrDiscard(imageTabActive) == MeasuringTools::Ending::Discarded)
        step = { ToolStep::Settle };
}

namespace {

// The hints are the window's texts, translated where they are shown.
class SegmentTool : public MeasuringTool {
public:
    using MeasuringTool::MeasuringTool;
    ToolId id() const override { return ToolId::SeparateSegment; }
    QString name() const override { return QStringLiteral("strecke"); }
    const char* hint() const override
    {
        return QT_TRANSLATE_NOOP("TForm1", "Ausmessen von separaten Strecken");
    }
    QKeySequence key() const override { return QKeySequence(Qt::Key_S); }
    QString kind() const override { return kindSeparateSegment; }

protected:
    void pressOwn(QPoint display, std::optional<QPoint>) override
    {
        m_gestures.pressSegment(display, kindSeparateSegment);
    }
};

class ConnectedSegmentsTool : public MeasuringTool {
public:
    using MeasuringTool::MeasuringTool;
    ToolId id() const override { return ToolId::ConnectedSegments; }
    QString name() const override { return QStringLiteral("strecken"); }
    const char* hint() const override
    {
        return QT_TRANSLATE_NOOP("TForm1", "Ausmessen von zusammenhängenden Strecken");
    }
    QKeySequence key() const override { return QKeySequence(Qt::Key_K); }
    QString kind() const override { return kindConnectedSegments; }

protected:
    void pressOwn(QPoint display, std::optional<QPoint>) override
    {
        m_gestures.pressConnectedSegments(display);
    }
};

class PolygonAreaTool : public MeasuringTool {
public:
    using MeasuringTool::MeasuringTool;
    ToolId id() const override { return ToolId::PolygonArea; }
    QString name() const override { return QStringLiteral("flaechee"); }
    const char* hint() const override
    {
        return QT_TRANSLATE_NOOP("TForm1", "Ausmessen von eckigen Flächen");
    }
    QKeySequence key() const override { return QKeySequence(Qt::Key_F); }
    QString kind() const override { return kindPolygonArea; }

protected:
    void pressOwn(QPoint display, std::optional<QPoint> closedAt) override
    {
        // The second press of a double click that closed the polygon starts no other.
        if (closedAt != display)
            m_gestures.pressPolygonArea(display);
    }
};

class RoundAreaTool : public MeasuringTool {
public:
    using MeasuringTool::MeasuringTool;
    ToolId id() const override { return ToolId::RoundArea; }
    QString name() const override { return QStringLiteral("flaecher"); }
    const char* hint() const override
    {
        return QT_TRANSLATE_NOOP("TForm1", "Ausmessen von runden Flächen");
    }
    QKeySequence key() const override { return QKeySequence(Qt::Key_R); }
    QString kind() const override { return kindRoundArea; }

protected:
    void pressOwn(QPoint display, std::optional<QPoint>) override
    {
        m_gestures.pressRoundArea(display);
    }
    void moveOwn(QPoint display) override { m_gestures.traceRoundArea(display); }
    void releaseOwn() override { m_gestures.endRoundArea(); }
};

class AngleTool : public MeasuringTool {
public:
    using MeasuringTool::MeasuringTool;
    ToolId id() const override { return ToolId::Angle; }
    QString name() const override { return QStringLiteral("winkel"); }
    const char* hint() const override
    {
        return QT_TRANSLATE_NOOP(
            "TForm1", "Winkel zwischen zwei Geraden messen (im Uhrzeigersinn!)");
    }
    // W, E and C stay free for the wand, the edge-following scissors and counting.
    QKeySequence key() const override { return QKeySequence(Qt::Key_N); }
    QString kind() const override { return kindAngle; }

protected:
    void pressOwn(QPoint display, std::optional<QPoint>) override
    {
        m_gestures.pressAngle(display);
    }
    bool showsAngle() const override { return true; }
};

class TextLabelTool : public MeasuringTool {
public:
    using MeasuringTool::MeasuringTool;
    ToolId id() const override { return ToolId::TextLabel; }
    QString name() const override { return QStringLiteral("texteinfuegen"); }
    const char* hint() const override { return QT_TRANSLATE_NOOP("TForm1", "Text einfügen"); }
    QKeySequence key() const override { return QKeySequence(Qt::Key_T); }
    QString kind() const override { return kindText; }

protected:
    void pressOwn(QPoint display, std::optional<QPoint>) override
    {
        m_gestures.pressTextLabel(display);
    }
};

class ArrowTool : public MeasuringTool {
public:
    using MeasuringTool::MeasuringTool;
    ToolId id() const override { return ToolId::Arrow; }
    QString name() const override { return QStringLiteral("pfeil"); }
    const char* hint() const override { return QT_TRANSLATE_NOOP("TForm1", "Pfeil einzeichnen"); }
    QKeySequence key() const override { return QKeySequence(Qt::Key_P); }
    QString kind() const override { return kindArrow; }

protected:
    void pressOwn(QPoint display, std::optional<QPoint>) override
    {
        m_gestures.pressSegment(display, kindArrow);
    }
};

} // namespace

std::vector<std::unique_ptr<Tool>> makeMeasuringTools(MeasuringTools& gestures)
{
    std::vector<std::unique_ptr<Tool>> tools;
    tools.push_back(std::make_unique<SegmentTool>(gestures));
    tools.push_back(std::make_unique<ConnectedSegmentsTool>(gestures));
    tools.push_back(std::make_unique<PolygonAreaTool>(gestures));
    tools.push_back(std::make_unique<RoundAreaTool>(gestures));
    tools.push_back(std::make_unique<AngleTool>(gestures));
    tools.push_back(std::make_unique<TextLabelTool>(gestures));
    tools.push_back(std::make_unique<ArrowTool>(gestures));
    auto traced = std::make_shared<TracedAreas>(gestures.session(), gestures.host());
    tools.push_back(makeWandTool(gestures, traced));
    tools.push_back(makeScissorsTool(gestures, traced));
    tools.push_back(makeCountingTool(gestures));
    return tools;
}

} // namespace mensorix
