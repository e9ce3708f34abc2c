#include "render/maskcache.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

// The runs of the part as the painter draws the whole mask.
std::vector<MaskRun> paintedRuns(
    const QPolygon& outline, const QRect& area, const QRect& part, const QPen& pen, bool filled)
{
    QImage mask(area.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        drawPolygonMask(painter, outline, area.topLeft(), pen, filled);
    }
    const QImage cut = mask.copy(part.translated(-area.topLeft()));
    std::vector<MaskRun> runs;
    scanRuns(cut.constBits(), cut.bytesPerLine(), cut.size(), Coverage::AnySet, runs);
    return runs;
}

// Large polygons, star-shaped and self-crossing, looked at through parts
// deep inside, beside them and across their edges: the runs are those of
// the whole mask as the painter draws it.
TEST(MaskCache, aPartHasTheRunsOfTheWholeMask)
{
    QRandomGenerator random(1216);
    MaskCache cache;
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        const QPoint centre(300, 260);
        QPolygon outline;
        const int corners = 3 + int(random.bounded(28));
        for (int k = 0; k < corners; ++k) {
            const double angle = (trial % 3 == 0 ? random.bounded(6.283) : 6.283 * k / corners);
            const double radius = 40 + random.bounded(220.0);
            outline << centre
                    + QPoint(int(radius * std::cos(angle)), int(radius * std::sin(angle)));
        }
        const int width = 1 + int(random.bounded(5));
        const QPen pen(Qt::black, width, Qt::SolidLine, width > 1 ? Qt::RoundCap : Qt::SquareCap,
            width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
        const bool filled = trial % 5 != 0;
        const QRect area
            = outline.boundingRect().adjusted(-width - 2, -width - 2, width + 2, width + 2);
        for (int look = 0; look < 12; ++look) {
            const QSize size(1 + int(random.bounded(80)), 1 + int(random.bounded(80)));
            const QRect part = QRect(area.left() + int(random.bounded(area.width())),
                area.top() + int(random.bounded(area.height())), size.width(), size.height())
                                   .intersected(area);
            EXPECT_EQ(cache.runs(outline, area, part, pen, filled),
                paintedRuns(outline, area, part, pen, filled));
        }
    }
}

} // namespace
