#include "tools/scissorstool.h"

#include "model/measurementkind.h"
#include "render/transientdrawing.h"
#include "session/session.h"
#include "tools/measuringtools.h"
#include "tools/tracedareas.h"
#include "tracing/edgepath.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace mensorix {

namespace {

// Display pixels round the start where a click closes the outline, as round a
// polygon's first vertex.
constexpr int kClosingReach = 6;

// The pixels of a line from a to b without b, each an 8-neighbour of the one
// before.
void appendLine(std::vector<QPoint>& pixels, QPoint a, QPoint b)
{
    const int dx = std::abs(b.x() - a.x());
    const int dy = -std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1;
    const int sy = a.y() < b.y() ? 1 : -1;
    int error = dx + dy;
    for (QPoint p = a; p != b;) {
        pixels.push_back(p);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.rx() += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.ry() += sy;
        }
    }
}

// The path's pixels with every point where it keeps its direction left out.
QPolygon corners(const QPolygon& path)
{
    QPolygon kept;
    for (const QPoint& p : path) {
        if (!kept.isEmpty() && kept.constLast() == p)
            continue;
        if (kept.size() >= 2) {
            const QPoint before = kept[kept.size() - 2];
            const QPoint last = kept.constLast();
            const QPoint a = last - before;
            const QPoint b = p - last;
            // The same direction: last lies on the line from before to p.
            if (a.x() * b.y() == a.y() * b.x() && a.x() * b.x() + a.y() * b.y() > 0) {
                kept.last() = p;
                continue;
            }
        }
        kept.append(p);
    }
    return kept;
}

class ScissorsTool : public Tool {
public:
    ScissorsTool(MeasuringTools& gestures, std::shared_ptr<TracedAreas> areas)
        : m_gestures(gestures)
        , m_areas(std::move(areas))
    {
    }

    ToolId id() const override { return ToolId::Scissors; }
    QString name() const override { return QStringLiteral("kantenschere"); }
    const char* hint() const override
    {
        return QT_TRANSLATE_NOOP("TForm1",
            "Kantenschere: der Umriss folgt den Kanten; Klick setzt einen Punkt, Doppelklick "
            "oder Klick auf den Anfang schließt, Esc bricht ab");
    }
    QKeySequence key() const override { return QKeySequence(Qt::Key_E); }
    QString kind() const override { return kindRoundArea; }

    void press(QPoint display, ToolStep& step) override
    {
        forgetOtherPicture();
        step.what = ToolStep::Measuring;
        Session& session = m_gestures.session();
        session.table.setCurrentRow(session.table.rows() - 1);
        if (!m_gestures.host().hasPicture() || !session.hasImage())
            return;
        const QPoint pixel = clamped(m_areas->pictureAt(display));
        const bool again = m_pressedAt == display;
        m_pressedAt = display;
        // The last press of a double click that closed the outline starts no other.
        if (std::exchange(m_closedAt, std::nullopt) == display)
            return;
        if (!m_edges) {
            m_fixed = { pixel };
            m_edges = std::make_unique<EdgeScissors>(session.measuringSamples(), pixel);
            m_picture = session.measuringSamples().cacheKey();
            return;
        }
        const QPoint start = m_areas->displayAt(m_fixed.constFirst());
        const QPoint offset = display - start;
        const bool onStart = m_fixed.size() > 1
            && offset.x() * offset.x() + offset.y() * offset.y() <= kClosingReach * kClosingReach;
        if (again || onStart) {
            close();
            m_closedAt = display;
            return;
        }
        follow(display);
        // The path shown to the pointer becomes fixed, and the next one starts here.
        for (qsizetype i = 1; i < m_live.size(); ++i)
            m_fixed.append(m_live[i]);
        m_drawnFixed.push_back(std::exchange(m_drawnLive, {}));
        m_live.clear();
        m_edges = std::make_unique<EdgeScissors>(session.measuringSamples(), m_fixed.constLast());
    }

    void move(QPoint display, ToolStep&) override
    {
        forgetOtherPicture();
        if (m_pressedAt != display)
            m_pressedAt.reset();
        if (m_closedAt != display)
            m_closedAt.reset();
        m_gestures.move(display);
        if (m_edges && m_gestures.host().hasPicture())
            follow(display);
    }

    void release(QPoint, ToolStep&) override { }

    bool key(const QKeyEvent& event, ToolStep& step) override
    {
        forgetOtherPicture();
        if (event.key() != Qt::Key_Escape || !m_edges)
            return false;
        step.what = ToolStep::Settle;
        giveUp();
        return true;
    }

    void activate(bool, ToolStep&) override { }

    void deactivate(bool, const Tool& next, ToolStep& step) override
    {
        forgetOtherPicture();
        if (!m_edges)
            return;
        if (!next.kind().isEmpty()) {
            step.what = ToolStep::Measuring;
            close();
        } else {
            step.what = ToolStep::Settle;
            giveUp();
        }
    }

    // A redraw took the transient drawing away: the outline is drawn again.
    void paintOverlay() override
    {
        forgetOtherPicture();
        TransientDrawing& pen = m_gestures.host().transientDrawing();
        for (const std::vector<QPoint>& part : m_drawnFixed)
            pen.invertPixels(part);
        pen.invertPixels(m_drawnLive);
    }

private:
    QPoint clamped(QPoint pixel) const
    {
        const QSize size = m_gestures.session().measuringSamples().size();
        return QPoint(std::clamp(pixel.x(), 0, size.width() - 1),
            std::clamp(pixel.y(), 0, size.height() - 1));
    }

    // The live path from the last fixed point to the pointer, drawn anew.
    void follow(QPoint display)
    {
        TransientDrawing& pen = m_gestures.host().transientDrawing();
        QRect changed = boundsOf(m_drawnLive);
        pen.invertPixels(m_drawnLive);
        m_live = m_edges->pathTo(clamped(m_areas->pictureAt(display)));
        m_drawnLive = pixelsOf(m_live);
        pen.invertPixels(m_drawnLive);
        changed |= boundsOf(m_drawnLive);
        if (!changed.isNull())
            m_gestures.host().transientCanvasChanged(changed);
    }

    static QRect boundsOf(const std::vector<QPoint>& pixels)
    {
        if (pixels.empty())
            return {};
        const auto [left, right] = std::minmax_element(
            pixels.begin(), pixels.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
        const auto [top, bottom] = std::minmax_element(
            pixels.begin(), pixels.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
        return QRect(QPoint(left->x(), top->y()), QPoint(right->x(), bottom->y()));
    }

    // The display pixels of the path without its last, joined by lines where
    // the zoom spreads the picture's pixels apart.
    std::vector<QPoint> pixelsOf(const QPolygon& path) const
    {
        std::vector<QPoint> pixels;
        for (qsizetype i = 1; i < path.size(); ++i)
            appendLine(pixels, m_areas->displayAt(path[i - 1]), m_areas->displayAt(path[i]));
        return pixels;
    }

    void close()
    {
        QPolygon outline = m_fixed;
        const QPolygon back = m_edges->pathTo(m_fixed.constFirst());
        for (qsizetype i = 1; i + 1 < back.size(); ++i)
            outline.append(back[i]);
        outline = corners(outline);
        // The walk back may end on the line from the last corner to the start.
        while (outline.size() > 3
            && corners({ outline.constLast(), outline.constFirst(), outline[1] }).size() == 2)
            outline.removeFirst();
        reset();
        if (outline.size() >= 3)
            m_areas->add(outline);
        else
            m_gestures.host().redraw();
    }

    // An outline begun on a picture since closed is gone with it.
    void forgetOtherPicture()
    {
        if (m_edges && m_gestures.session().measuringSamples().cacheKey() != m_picture)
            reset();
    }

    void giveUp()
    {
        reset();
        m_gestures.host().redraw();
    }

    void reset()
    {
        m_edges.reset();
        m_fixed.clear();
        m_live.clear();
        m_drawnFixed.clear();
        m_drawnLive.clear();
        m_pressedAt.reset();
    }

    MeasuringTools& m_gestures;
    std::shared_ptr<TracedAreas> m_areas;
    // The edges round the last fixed point; none while no outline is begun.
    std::unique_ptr<EdgeScissors> m_edges;
    // The picture it searches (its cache key).
    qint64 m_picture = 0;
    // Picture pixels from the start to the last fixed point, and on to the pointer.
    QPolygon m_fixed;
    QPolygon m_live;
    // The pixels inverted over the picture for them, in display coordinates.
    std::vector<std::vector<QPoint>> m_drawnFixed;
    std::vector<QPoint> m_drawnLive;
    // Where the last press was, while the pointer has not left it.
    std::optional<QPoint> m_pressedAt;
    // Where a press closed the outline, while the pointer has not left it.
    std::optional<QPoint> m_closedAt;
};

} // namespace

std::unique_ptr<Tool> makeScissorsTool(MeasuringTools& gestures, std::shared_ptr<TracedAreas> areas)
{
    return std::make_unique<ScissorsTool>(gestures, std::move(areas));
}

} // namespace mensorix
