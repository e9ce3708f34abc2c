#include "tools/wandtool.h"

#include "model/measurementkind.h"
#include "session/session.h"
#include "tools/measuringtools.h"
#include "tools/tracedareas.h"
#include "tracing/outlinemasks.h"
#include "tracing/wand.h"

#include <QCoreApplication>
#include <optional>

namespace mensorix {

namespace {

class WandTool : public Tool {
public:
    WandTool(MeasuringTools& gestures, std::shared_ptr<TracedAreas> areas)
        : m_gestures(gestures)
        , m_areas(std::move(areas))
    {
    }

    ToolId id() const override { return ToolId::Wand; }
    QString name() const override { return QStringLiteral("zauberstab"); }
    const char* hint() const override
    {
        return QT_TRANSLATE_NOOP("TForm1",
            "Zauberstab: umfährt das angeklickte Objekt (Umschalt fügt hinzu, Alt nimmt weg)");
    }
    QKeySequence key() const override { return QKeySequence(Qt::Key_W); }
    QString kind() const override { return kindRoundArea; }

    void press(QPoint display, ToolStep& step) override
    {
        step.what = ToolStep::Measuring;
        Session& session = m_gestures.session();
        ToolHost& host = m_gestures.host();
        session.table.setCurrentRow(session.table.rows() - 1);
        if (!host.hasPicture() || !session.hasImage())
            return;
        const Qt::KeyboardModifiers held = host.modifiersDown();
        // The second press of a double click, with no move and no change
        // between, traces nothing more.
        const bool again = m_pressedAt == display && held == m_pressHeld
            && session.tracing == m_pressOptions && session.table.revision() == m_pressRevision;
        m_pressedAt = display;
        m_pressHeld = held;
        m_pressOptions = session.tracing;
        if (!again)
            trace(display, held);
        m_pressRevision = session.table.revision();
    }

    void trace(QPoint display, Qt::KeyboardModifiers held)
    {
        Session& session = m_gestures.session();
        const TracingOptions& options = session.tracing;
        const QPolygon outline = traceWand(session.measuringSamples(), m_areas->pictureAt(display),
            { options.tolerance, options.mode, false });
        if (outline.size() < 3)
            return;
        const bool adding = held.testFlag(Qt::ShiftModifier);
        const bool removing = held.testFlag(Qt::AltModifier) && !adding;
        const std::optional<TracedAreas::Target> target
            = adding || removing ? m_areas->target() : std::nullopt;
        if (removing) {
            if (!target)
                return;
            const std::vector<QPolygon> pieces
                = outlinesWithout(target->outline, outline, options.mode);
            // An object apart from the area, or inside a hole of it, cuts nothing away.
            if (pieces.size() == 1 && pieces.front() == target->outline)
                return;
            m_areas->replace(target->firstRow, pieces);
            return;
        }
        if (target) {
            const QPolygon joined = joinedOutline(target->outline, outline, options.mode);
            if (!joined.isEmpty()) {
                m_areas->replace(target->firstRow, { joined });
                return;
            }
        }
        m_areas->add(outline);
    }

    void move(QPoint display, ToolStep&) override
    {
        if (m_pressedAt != display)
            m_pressedAt.reset();
        m_gestures.move(display);
    }
    void release(QPoint, ToolStep&) override { }
    void activate(bool, ToolStep&) override { m_pressedAt.reset(); }
    void deactivate(bool, const Tool&, ToolStep&) override { }

private:
    MeasuringTools& m_gestures;
    std::shared_ptr<TracedAreas> m_areas;
    std::optional<QPoint> m_pressedAt;
    Qt::KeyboardModifiers m_pressHeld;
    TracingOptions m_pressOptions;
    quint64 m_pressRevision = 0;
};

} // namespace

std::unique_ptr<Tool> makeWandTool(MeasuringTools& gestures, std::shared_ptr<TracedAreas> areas)
{
    return std::make_unique<WandTool>(gestures, std::move(areas));
}

} // namespace mensorix
