#pragma once

#include "render/framewindow.h"
#include "render/passbudget.h"
#include "render/runscanner.h"

#include <QList>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QRect>
#include <unordered_map>
#include <vector>

namespace mensorix {

// Draws outline and interior in black on an Alpha8 mask whose top-left
// pixel stands at origin on the picture.
void drawPolygonMask(
    QPainter& maskPainter, const QPolygon& outline, QPoint origin, const QPen& pen, bool filled);

// Rasterising a polygon into a mask costs far more than inverting its pixels,
// and a redraw mostly repeats the figures of the last one. The runs of its
// outline and fill are kept by everything that decides them: the outline,
// the area, the pen, whether the interior is filled, and the part of the
// area they are wanted for. Only that part is rasterised, so a polygon far
// larger than the view costs what its part in view costs.
class MaskCache {
public:
    // The covered pixels within the visible part of the area, from that
    // part's top-left corner.
    const std::vector<MaskRun>& runs(const QPolygon& outline, const QRect& area,
        const QRect& visible, const QPen& pen, bool filled);
    // The same for a picture drawn once: nothing is kept but the memory.
    const std::vector<MaskRun>& runsOnce(const QPolygon& outline, const QRect& area,
        const QRect& visible, const QPen& pen, bool filled);
    void nextPass() { m_budget.nextPass(); }
    // Room for masks up to the size given, and their parts up to the size
    // given written beforehand (see FrameWindow::reserve, prepareWindow).
    void reserve(QSize largestArea, QSize largestPart)
    {
        m_mask.reserve(largestArea);
        m_mask.prepareWindow(largestPart);
    }

private:
    struct Entry {
        std::vector<MaskRun> runs;
        PassBudget::Use use;
    };
    struct KeyHash {
        size_t operator()(const QList<int>& key) const
        {
            return qHashRange(key.cbegin(), key.cend());
        }
    };

    void evict();
    void rasterise(const QPolygon& outline, const QRect& area, const QRect& visible,
        const QPen& pen, bool filled, std::vector<MaskRun>& runs);

    std::unordered_map<QList<int>, Entry, KeyHash> m_entries;
    QList<int> m_key;
    PassBudget m_budget { size_t(1) << 20 }; // runs
    // A mask of a polygon's whole area of which only the visible part is
    // backed by memory.
    FrameWindow m_mask { QImage::Format_Alpha8 };
    std::vector<MaskRun> m_onceRuns;
};

} // namespace mensorix
