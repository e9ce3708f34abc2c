#include "tracing/wand.h"

#include <QtGlobal>

namespace mensorix {

namespace {

// Pixel values as ImageJ's wand compares them: as float, the range bounds too,
// so that a fractional tolerance cuts where ImageJ's does.
struct Grey8 {
    const uchar* bits;
    qsizetype stride;
    float operator()(int x, int y) const { return bits[y * stride + x]; }
};

struct Grey16 {
    const uchar* bits;
    qsizetype stride;
    float operator()(int x, int y) const
    {
        return reinterpret_cast<const quint16*>(bits + y * stride)[x];
    }
};

struct RgbExact {
    const uchar* bits;
    qsizetype stride;
    float operator()(int x, int y) const
    {
        return float(reinterpret_cast<const QRgb*>(bits + y * stride)[x] & 0xFFFFFF);
    }
};

// In double and summed from red to blue, then rounded to float, as ImageJ's
// ColorProcessor.getPixelValue; this file is built without fused multiply-adds.
struct RgbGrey {
    const uchar* bits;
    qsizetype stride;
    double red, green, blue;
    float operator()(int x, int y) const
    {
        const QRgb c = reinterpret_cast<const QRgb*>(bits + y * stride)[x];
        return float(qRed(c) * red + qGreen(c) * green + qBlue(c) * blue);
    }
};

// Vertices are pixel corners; vertex (x, y) is the top left corner of pixel (x, y).
// Walking directions times 90° give the angle (0 right, 1 up, 2 left, 3 down on the
// screen); the pixel "in direction d" of a vertex lies at d * 90° - 45°.
template <class Sample> class Tracer {
public:
    Tracer(const Sample& sample, int width, int height)
        : m_sample(sample)
        , m_width(width)
        , m_height(height)
    {
    }

    void setRange(float lower, float upper)
    {
        m_lower = lower;
        m_upper = upper;
    }
    float value(int x, int y) const { return m_sample(x, y); }

    QPolygon outline(QPoint start, bool thresholded, bool legacy, bool fourConnected)
    {
        const int y = start.y();
        int x = start.x();
        int seedX;
        // A border between pixels (x - 1, y) and (x, y), found from the start
        // towards the right.
        if (inside(x, y)) {
            seedX = x;
            do
                ++x;
            while (inside(x, y));
        } else {
            do {
                if (++x >= m_width)
                    return {};
            } while (!inside(x, y));
            seedX = x;
        }
        if (legacy)
            fourConnected = !thresholded && !isLine(x, y);
        for (bool first = true;; first = false) {
            const bool enclosesInside = traceEdge(x, y, fourConnected);
            if (legacy)
                return m_points;
            // Done unless the outline was an inner hole or another object
            // inside one: the right one holds the seed pixel.
            if (enclosesInside && (first || (m_xmin <= seedX && containsPixel(m_points, seedX, y))))
                return m_points;
            if (!inside(x, y)) {
                do {
                    if (++x > m_width)
                        return {}; // cannot happen: the picture's edge is a border
                } while (!inside(x, y));
            }
            do
                ++x;
            while (inside(x, y));
        }
    }

private:
    bool inside(int x, int y) const
    {
        if (x < 0 || x >= m_width || y < 0 || y >= m_height)
            return false;
        const float v = m_sample(x, y);
        return v >= m_lower && v <= m_upper;
    }

    bool insideToward(int x, int y, int direction) const
    {
        switch (direction & 3) {
        case 0:
            return inside(x, y);
        case 1:
            return inside(x, y - 1);
        case 2:
            return inside(x - 1, y - 1);
        default:
            return inside(x - 1, y);
        }
    }

    // Walks the border that starts between pixels (startX - 1, startY) and
    // (startX, startY), one inside and one outside, keeping the outside on the
    // left and turning towards it as far as the connectivity allows. Returns
    // whether the loop went clockwise on the screen (the direction summed to
    // -360°), that is around inside pixels, not around a hole.
    bool traceEdge(int startX, int startY, bool fourConnected)
    {
        m_points.clear();
        m_xmin = m_width;
        int startDirection = 1;
        if (!inside(startX, startY)) {
            startDirection = 3;
            ++startY;
        }
        int x = startX;
        int y = startY;
        int direction = startDirection;
        do {
            int turn;
            if (fourConnected) {
                turn = direction;
                do {
                    if (!insideToward(x, y, turn))
                        break;
                    ++turn;
                } while (turn < direction + 2);
                --turn;
            } else {
                turn = direction + 1;
                do {
                    if (insideToward(x, y, turn))
                        break;
                    --turn;
                } while (turn >= direction);
            }
            if (turn != direction)
                addPoint(x, y);
            switch (turn & 3) {
            case 0:
                ++x;
                break;
            case 1:
                --y;
                break;
            case 2:
                --x;
                break;
            default:
                ++y;
                break;
            }
            direction = turn;
        } while (x != startX || y != startY || (direction & 3) != startDirection);
        // The start vertex needs no closing copy: a walk that leaves it straight
        // on meets its first corner in the start's column.
        return direction <= 0;
    }

    void addPoint(int x, int y)
    {
        m_points.append(QPoint(x, y));
        m_xmin = std::min(m_xmin, x);
    }

    // Whether less than a quarter of the 11 × 11 pixels from the border
    // rightwards (clipped to the picture) are inside: a line, not a blob.
    bool isLine(int xs, int ys) const
    {
        constexpr int r = 5;
        const int xmax = std::min(xs + 2 * r, m_width - 1);
        const int ymin = std::max(ys - r, 0);
        const int ymax = std::min(ys + r, m_height - 1);
        int area = 0;
        int count = 0;
        for (int x = xs; x <= xmax; ++x) {
            for (int y = ymin; y <= ymax; ++y) {
                ++area;
                count += inside(x, y);
            }
        }
        return double(count) / area < 0.25;
    }

    // Even-odd test of pixel (px, py)'s centre; the outline's edges are all
    // horizontal or vertical, so only the vertical ones to the right count.
    static bool containsPixel(const QPolygon& polygon, int px, int py)
    {
        bool in = false;
        QPoint last = polygon.back();
        for (const QPoint& p : polygon) {
            if (p.x() == last.x() && p.x() > px && py >= std::min(p.y(), last.y())
                && py < std::max(p.y(), last.y()))
                in = !in;
            last = p;
        }
        return in;
    }

    Sample m_sample;
    int m_width;
    int m_height;
    float m_lower = 0;
    float m_upper = 0;
    QPolygon m_points;
    int m_xmin = 0;
};

template <class Sample>
QPolygon traceWith(const Sample& sample, QSize size, QPoint start, const double* tolerance,
    double lower, double upper, WandMode mode)
{
    if (start.x() < 0 || start.y() < 0 || start.x() >= size.width() || start.y() >= size.height())
        return {};
    Tracer<Sample> tracer(sample, size.width(), size.height());
    const bool thresholded = !tolerance;
    if (tolerance) {
        const double startValue = tracer.value(start.x(), start.y());
        lower = startValue - *tolerance;
        upper = startValue + *tolerance;
    }
    tracer.setRange(float(lower), float(upper));
    const bool legacy = mode == WandMode::Legacy && (thresholded || *tolerance == 0);
    return tracer.outline(start, thresholded, legacy, mode == WandMode::FourConnected);
}

QPolygon trace(const QImage& given, QPoint start, const double* tolerance, double lower,
    double upper, WandMode mode, bool weightedRgb)
{
    QImage converted;
    const QImage* picture = &given;
    switch (given.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        break;
    default:
        converted = given.convertToFormat(QImage::Format_RGB32);
        picture = &converted;
        break;
    }
    if (picture->isNull())
        return {};
    const uchar* bits = picture->constBits();
    const qsizetype stride = picture->bytesPerLine();
    const QSize size = picture->size();
    switch (picture->format()) {
    case QImage::Format_Grayscale8:
        return traceWith(Grey8 { bits, stride }, size, start, tolerance, lower, upper, mode);
    case QImage::Format_Grayscale16:
        return traceWith(Grey16 { bits, stride }, size, start, tolerance, lower, upper, mode);
    default:
        // ImageJ matches colours exactly at tolerance 0 and in a range.
        if (!tolerance || *tolerance == 0)
            return traceWith(RgbExact { bits, stride }, size, start, tolerance, lower, upper, mode);
        if (weightedRgb)
            return traceWith(RgbGrey { bits, stride, 0.299, 0.587, 0.114 }, size, start, tolerance,
                lower, upper, mode);
        return traceWith(RgbGrey { bits, stride, 1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0 }, size, start,
            tolerance, lower, upper, mode);
    }
}

} // namespace

QPolygon traceWand(const QImage& picture, QPoint start, const WandOptions& options)
{
    return trace(picture, start, &options.tolerance, 0, 0, options.mode, options.weightedRgb);
}

QPolygon traceWandRange(
    const QImage& picture, QPoint start, double lower, double upper, WandMode mode)
{
    return trace(picture, start, nullptr, lower, upper, mode, false);
}

} // namespace mensorix
