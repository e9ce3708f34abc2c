#include "tracing/outlinemasks.h"

#include <algorithm>
#include <cmath>

namespace mensorix {

namespace {

// Masks are joined in 4- or 8-connection; the legacy rules for lines say
// nothing about a mask.
WandMode maskMode(WandMode mode)
{
    return mode == WandMode::FourConnected ? WandMode::FourConnected : WandMode::EightConnected;
}

// One pixel of room round both, so that no outline runs along the mask's edge.
QRect areaOf(const QPolygon& first, const QPolygon& second)
{
    return first.boundingRect().united(second.boundingRect()).adjusted(-1, -1, 1, 1);
}

qsizetype countSet(const QImage& mask)
{
    qsizetype count = 0;
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* line = mask.constScanLine(y);
        count += std::count(line, line + mask.width(), uchar(255));
    }
    return count;
}

QPolygon traceMask(const QImage& mask, QPoint start, QPoint origin, WandMode mode)
{
    QPolygon outline = traceWand(mask, start, { 0, maskMode(mode), false });
    outline.translate(origin);
    return outline;
}

} // namespace

QImage outlineMask(const QPolygon& outline, const QRect& area)
{
    QImage mask(area.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    const int count = int(outline.size());
    if (count < 3)
        return mask;
    std::vector<double> crossings;
    for (int row = 0; row < area.height(); ++row) {
        const double y = area.top() + row + 0.5;
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const QPoint a = outline[i];
            const QPoint b = outline[(i + 1) % count];
            // Half-open in y, so that a vertex on the row is counted once.
            if ((a.y() <= y) == (b.y() <= y))
                continue;
            crossings.push_back(a.x() + (y - a.y()) * (b.x() - a.x()) / double(b.y() - a.y()));
        }
        std::sort(crossings.begin(), crossings.end());
        uchar* line = mask.scanLine(row);
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Pixels whose centre x + 0.5 lies in [from, to).
            const int from = std::max(0, int(std::ceil(crossings[i] - 0.5)) - area.left());
            const int to
                = std::min(area.width(), int(std::ceil(crossings[i + 1] - 0.5)) - area.left());
            if (from < to)
                std::fill(line + from, line + to, uchar(255));
        }
    }
    return mask;
}

QPolygon joinedOutline(const QPolygon& first, const QPolygon& second, WandMode mode)
{
    if (first.size() < 3)
        return second;
    if (second.size() < 3)
        return first;
    const QRect area = areaOf(first, second);
    const QImage a = outlineMask(first, area);
    QImage both = outlineMask(second, area);
    QPoint start(-1, -1);
    bool adds = false;
    for (int y = 0; y < area.height(); ++y) {
        uchar* line = both.scanLine(y);
        const uchar* other = a.constScanLine(y);
        for (int x = 0; x < area.width(); ++x) {
            if (line[x] && start.x() < 0)
                start = QPoint(x, y);
            adds = adds || (line[x] && !other[x]);
            line[x] |= other[x];
        }
    }
    // Nothing new: the outline stays as it was, vertex for vertex.
    if (!adds)
        return first;
    const QPolygon joined = traceMask(both, start, area.topLeft(), mode);
    // One object only when the joined outline holds every pixel of both.
    const QImage inside = outlineMask(joined, area);
    for (int y = 0; y < area.height(); ++y) {
        const uchar* line = both.constScanLine(y);
        const uchar* held = inside.constScanLine(y);
        for (int x = 0; x < area.width(); ++x)
            if (line[x] && !held[x])
                return {};
    }
    return joined;
}

std::vector<QPolygon> outlinesWithout(const QPolygon& first, const QPolygon& second, WandMode mode)
{
    if (first.size() < 3)
        return {};
    if (second.size() < 3)
        return { first };
    const QRect area = areaOf(first, second);
    QImage left = outlineMask(first, area);
    const qsizetype whole = countSet(left);
    const QImage cut = outlineMask(second, area);
    bool changed = false;
    for (int y = 0; y < area.height(); ++y) {
        uchar* line = left.scanLine(y);
        const uchar* away = cut.constScanLine(y);
        for (int x = 0; x < area.width(); ++x) {
            if (away[x] && line[x]) {
                line[x] = 0;
                changed = true;
            }
        }
    }
    // Nothing taken away: the outline stays as it was, vertex for vertex.
    if (!changed)
        return { first };
    std::vector<std::pair<qsizetype, QPolygon>> pieces;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            if (!left.constScanLine(y)[x])
                continue;
            const QPolygon piece = traceMask(left, QPoint(x, y), QPoint(0, 0), mode);
            const QImage inside = outlineMask(piece, QRect(QPoint(0, 0), area.size()));
            // Whatever lies within the piece, islands in its holes too, is done.
            for (int row = 0; row < area.height(); ++row) {
                uchar* line = left.scanLine(row);
                const uchar* held = inside.constScanLine(row);
                for (int column = 0; column < area.width(); ++column)
                    if (held[column])
                        line[column] = 0;
            }
            pieces.emplace_back(countSet(inside), piece.translated(area.topLeft()));
        }
    }
    // A cut inside a hole leaves the outline as it was.
    if (pieces.size() == 1 && pieces.front().first == whole)
        return { first };
    std::stable_sort(pieces.begin(), pieces.end(),
        [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<QPolygon> outlines;
    for (auto& piece : pieces)
        outlines.push_back(std::move(piece.second));
    return outlines;
}

} // namespace mensorix
