#include "render/transientdrawing.h"

#include "render/canvas.h"
#include "render/kinddrawing.h"

#include <QPainter>
#include <QPen>

namespace mensorix {

void TransientDrawing::setTarget(QImage* target, QPoint origin)
{
    m_target = target;
    m_origin = origin;
}

void TransientDrawing::invertLine(QPoint from, QPoint to)
{
    if (from == to)
        return;
    const Drawing line { from, to };
    if (m_target)
        draw(line, *m_target, m_origin);
    // Inverting twice restores the pixels: a rubber band that erases its
    // last line leaves nothing to keep.
    if (!m_drawings.empty() && m_drawings.back().sameLine(line))
        m_drawings.pop_back();
    else
        m_drawings.push_back(line);
}

void TransientDrawing::invertPixels(const std::vector<QPoint>& pixels)
{
    if (pixels.empty())
        return;
    Drawing drawing;
    drawing.pixels = pixels;
    drawing.isPixels = true;
    if (m_target)
        draw(drawing, *m_target, m_origin);
    if (!m_drawings.empty() && m_drawings.back().isPixels && m_drawings.back().pixels == pixels)
        m_drawings.pop_back();
    else
        m_drawings.push_back(std::move(drawing));
}

QRect TransientDrawing::takeBackLinesFrom(QPoint from)
{
    QRect covered;
    for (auto drawing = m_drawings.end(); drawing != m_drawings.begin();) {
        --drawing;
        if (drawing->isText || drawing->isHandle || drawing->isPixels || drawing->from != from)
            continue;
        if (m_target)
            draw(*drawing, *m_target, m_origin);
        covered |= QRect(drawing->from, drawing->to).normalized().adjusted(-1, -1, 1, 1);
        drawing = m_drawings.erase(drawing);
    }
    return covered;
}

void TransientDrawing::textLines(QPoint topLeft, const QString& text, const QFont& font,
    const QColor& color, bool whiteBackground)
{
    const Drawing label { topLeft, topLeft, text, font, color, whiteBackground, true };
    if (m_target)
        draw(label, *m_target, m_origin);
    m_drawings.push_back(label);
}

void TransientDrawing::handle(QPoint centre)
{
    Drawing square { centre, centre };
    square.isHandle = true;
    if (m_target)
        draw(square, *m_target, m_origin);
    m_drawings.push_back(square);
}

void TransientDrawing::paint(QImage& image, QPoint origin) const
{
    for (const Drawing& drawing : m_drawings)
        draw(drawing, image, origin);
}

void TransientDrawing::draw(const Drawing& drawing, QImage& image, QPoint origin) const
{
    if (image.isNull())
        return;
    if (drawing.isText) {
        CanvasState state;
        Canvas canvas(image, state);
        canvas.setFont(drawing.font, drawing.color);
        canvas.setBrushSolid(drawing.whiteBackground);
        const QPoint at = drawing.from - origin;
        drawTextLines(canvas, at.x(), at.y(), drawing.text, fontPointSize(drawing.font));
        return;
    }
    if (drawing.isPixels) {
        const QRect shown(origin, image.size());
        for (const QPoint& p : drawing.pixels) {
            if (shown.contains(p))
                reinterpret_cast<QRgb*>(image.scanLine(p.y() - origin.y()))[p.x() - origin.x()]
                    ^= 0x00ffffffu;
        }
        return;
    }
    if (drawing.isHandle) {
        const QRect square(drawing.from - QPoint(3, 3), QSize(7, 7));
        const QRect shown = square.intersected(QRect(origin, image.size()));
        for (int y = shown.top(); y <= shown.bottom(); ++y) {
            auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y - origin.y())) - origin.x();
            for (int x = shown.left(); x <= shown.right(); ++x) {
                const bool edge = x == square.left() || x == square.right() || y == square.top()
                    || y == square.bottom();
                pixels[x] = edge ? 0xff000000u : 0xffffffffu;
            }
        }
        return;
    }
    // The line is drawn on a mask of its own bounds, so that it has the same
    // pixels on every part of the picture, cut by no edge but the picture's.
    const QRect bounds = QRect(drawing.from, drawing.to).normalized().adjusted(-2, -2, 2, 2);
    const QRect visible = bounds.intersected(QRect(origin, image.size()));
    if (visible.isEmpty())
        return;
    m_lineMask.place(bounds.size(), visible.translated(-bounds.topLeft()));
    m_lineMask.clearWindow();
    {
        QPainter painter(&m_lineMask.frame());
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setClipRect(m_lineMask.windowRect());
        // A flat cap leaves out the last pixel.
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(drawing.from - bounds.topLeft(), drawing.to - bounds.topLeft());
    }
    const QImage mask = m_lineMask.window();
    m_runs.clear();
    scanRuns(mask.constBits(), mask.bytesPerLine(), mask.size(), Coverage::AnySet, m_runs);
    const QPoint corner = visible.topLeft() - origin;
    for (const MaskRun& run : m_runs) {
        auto* pixels
            = reinterpret_cast<QRgb*>(image.scanLine(corner.y() + run.y)) + corner.x() + run.x;
        for (int i = 0; i < run.length; ++i)
            pixels[i] ^= 0x00ffffffu;
    }
}

} // namespace mensorix
