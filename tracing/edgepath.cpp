#include "tracing/edgepath.h"

#include <algorithm>
#include <cstdlib>
#include <opencv2/imgproc.hpp>
#include <opencv2/imgproc/segmentation.hpp>
#include <vector>

namespace mensorix {

struct EdgeScissors::Map {
    cv::segmentation::IntelligentScissorsMB scissors;
};

namespace {

// The window's pixels as OpenCV's scissors take them, 8-bit grey or BGR,
// without copying the rest of the picture.
cv::Mat windowPixels(const QImage& picture, QRect window)
{
    const int w = window.width();
    const int h = window.height();
    const auto step = size_t(picture.bytesPerLine());
    switch (picture.format()) {
    case QImage::Format_Grayscale8:
        return cv::Mat(h, w, CV_8UC1,
            const_cast<uchar*>(picture.constScanLine(window.top()) + window.left()), step);
    case QImage::Format_Grayscale16: {
        const cv::Mat deep(h, w, CV_16UC1,
            const_cast<uchar*>(picture.constScanLine(window.top()) + 2 * window.left()), step);
        double low = 0, high = 0;
        cv::minMaxLoc(deep, &low, &high);
        const double scale = high > low ? 255.0 / (high - low) : 0;
        cv::Mat grey;
        deep.convertTo(grey, CV_8U, scale, -low * scale);
        return grey;
    }
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32: {
        // Blue, green, red, alpha in memory, as OpenCV's BGRA.
        const cv::Mat bgra(h, w, CV_8UC4,
            const_cast<uchar*>(picture.constScanLine(window.top()) + 4 * window.left()), step);
        cv::Mat bgr;
        cv::cvtColor(bgra, bgr, cv::COLOR_BGRA2BGR);
        return bgr;
    }
    default:
        return windowPixels(
            picture.copy(window).convertToFormat(QImage::Format_RGB32), QRect(0, 0, w, h));
    }
}

} // namespace

EdgeScissors::EdgeScissors(const QImage& picture, QPoint anchor, int margin)
    : m_picture(picture)
    , m_anchor(anchor)
    , m_margin(std::max(margin, 4))
{
}

EdgeScissors::~EdgeScissors() = default;

QPolygon EdgeScissors::pathTo(QPoint target)
{
    const QRect bounds = m_picture.rect();
    if (!bounds.contains(m_anchor) || !bounds.contains(target))
        return {};
    // A target near the window's edge (unless that is the picture's) would
    // find its path cut off there: the window grows around it first.
    const int inset = m_margin / 4;
    const QRect covered = m_window.adjusted(m_window.left() > 0 ? inset : 0,
        m_window.top() > 0 ? inset : 0, m_window.right() < bounds.right() ? -inset : 0,
        m_window.bottom() < bounds.bottom() ? -inset : 0);
    try {
        if (!m_map || !covered.contains(target)) {
            // Grown by half the distance too, so that a pointer moving away
            // searches again only now and then, and never shrunk, so that one
            // moving back and forth does not search each time.
            const QPoint span = target - m_anchor;
            const int grow
                = std::max(m_margin, std::max(std::abs(span.x()), std::abs(span.y())) / 2);
            QRect window = QRect(m_anchor, target).normalized().adjusted(-grow, -grow, grow, grow);
            if (m_map)
                window |= m_window;
            search(window & bounds);
        }
        std::vector<cv::Point> contour;
        const QPoint origin = m_window.topLeft();
        m_map->scissors.getContour(
            cv::Point(target.x() - origin.x(), target.y() - origin.y()), contour);
        QPolygon path;
        path.reserve(qsizetype(contour.size()));
        for (const cv::Point& p : contour)
            path.append(QPoint(p.x, p.y) + origin);
        return path;
    } catch (const cv::Exception&) {
        // Only without memory for the window; no path is shown then.
        m_map.reset();
        return {};
    }
}

void EdgeScissors::search(QRect window)
{
    m_map.reset();
    auto map = std::make_unique<Map>();
    // The settings of OpenCV's own example: Canny edges, and gradients above
    // 200 all equally strong so that one high-contrast edge does not pull the
    // path from the others.
    map->scissors.setEdgeFeatureCannyParameters(32, 100);
    map->scissors.setGradientMagnitudeMaxLimit(200);
    map->scissors.applyImage(windowPixels(m_picture, window));
    map->scissors.buildMap(cv::Point(m_anchor.x() - window.left(), m_anchor.y() - window.top()));
    m_map = std::move(map);
    m_window = window;
    ++m_searches;
}

QPolygon edgePath(const QImage& picture, QPoint from, QPoint to, int margin)
{
    return EdgeScissors(picture, from, margin).pathTo(to);
}

} // namespace mensorix
