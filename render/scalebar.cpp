#include "render/scalebar.h"

#include "model/arithmetic.h"
#include "render/composition.h"
#include "render/textcache.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace mensorix {

namespace {

using Style = ScaleBarStyle;

int fraction(int side, double part)
{
    return int(roundHalfEven(side * part));
}

bool isRight(Style::Corner corner)
{
    return corner == Style::Corner::LowerRight || corner == Style::Corner::UpperRight;
}

bool isLower(Style::Corner corner)
{
    return corner == Style::Corner::LowerRight || corner == Style::Corner::LowerLeft;
}

// 0 to 255: how light a colour looks.
int luma(QRgb color)
{
    return (299 * qRed(color) + 587 * qGreen(color) + 114 * qBlue(color)) / 1000;
}

QColor contrasting(const QColor& color)
{
    return luma(color.rgb()) * 2 >= 255 ? QColor(Qt::black) : QColor(Qt::white);
}

// The canvas's font at the pixel size whose line is `height` pixels high.
QFont fontOfHeight(const QFont& base, int height)
{
    static const QImage probe = createBitmap(QSize(1, 1));
    QFont font = base;
    constexpr int kProbeSize = 100;
    font.setPixelSize(kProbeSize);
    const int probeHeight = std::max(1, QFontMetrics(singleFaceFont(font), &probe).height());
    font.setPixelSize(std::max(6, int(roundHalfEven(double(height) * kProbeSize / probeHeight))));
    return font;
}

// Moves the whole figure so that the label lies `inset` pixels inside the
// picture where it would leave it; a label larger than the picture keeps its
// top left corner inside.
QPoint keepingLabelInside(const QRect& label, QSize size, int inset)
{
    const auto axis = [inset](int low, int high, int side) {
        if (high > side - 1)
            return side - inset - 1 - high;
        if (low < 0)
            return inset - low;
        return 0;
    };
    QPoint shift(axis(label.left(), label.right(), size.width()),
        axis(label.top(), label.bottom(), size.height()));
    // Too large for the picture: the start of the text stays in view.
    if (label.left() + shift.x() < 0)
        shift.setX(-label.left());
    if (label.top() + shift.y() < 0)
        shift.setY(-label.top());
    return shift;
}

} // namespace

ScaleBarLayout scaleBarLayout(const Canvas& canvas, QSize size, int barPixels, const QString& label,
    const ScaleBarStyle& style)
{
    ScaleBarLayout layout;
    const int length = std::max(0, barPixels);
    const int width = size.width();
    const int height = size.height();
    const bool right = isRight(style.corner);
    const bool lower = isLower(style.corner);
    int inset = 4;
    if (style.size == Style::Size::Fixed) {
        // Today's offsets, mirrored into the corner asked for.
        layout.font = canvas.state().font;
        const QSize text = canvas.textExtent(label);
        const int barRight = right ? width - 50 : 50 + length;
        const int barLeft = barRight - length;
        const int y = lower ? height - 30 : 30;
        layout.tickHalf = 5;
        layout.bar = QRect(QPoint(barLeft, y), QPoint(barRight, y));
        const QPoint labelAt = style.label == Style::LabelPlace::Right
            ? QPoint(barRight + 5, y - 5)
            : QPoint(barLeft + (length + 1 - text.width()) / 2, y - 5 - 2 - text.height());
        layout.label = QRect(labelAt, text);
        const int pen = std::max(1, canvas.state().penWidth);
        layout.extent = layout.bar.adjusted(-pen, -5 - pen, pen, 5 + pen).united(layout.label);
    } else {
        const int side = std::min(width, height);
        const int thickness = std::max(1, fraction(side, 0.004));
        const int labelHeight = std::max(1, fraction(side, 0.025));
        const int margin = fraction(side, 0.02);
        inset = std::max(inset, margin);
        layout.thickness = thickness;
        layout.font = fontOfHeight(canvas.state().font, labelHeight);
        static const QImage probe = createBitmap(QSize(1, 1));
        const QFontMetrics textMetrics(singleFaceFont(layout.font), &probe);
        const QSize text(textMetrics.horizontalAdvance(label), textMetrics.height());
        layout.tickHalf = std::max(thickness, fraction(labelHeight, 0.4));
        // Laid out from the bar's left end on row 0, then moved into the corner.
        const int top = -thickness / 2;
        layout.bar = QRect(0, top, length + 1, thickness);
        const QRect ticks(0, -layout.tickHalf, length + 1, 2 * layout.tickHalf + 1);
        if (style.label == Style::LabelPlace::Right) {
            const int gap = std::max(2, fraction(labelHeight, 0.4));
            layout.label = QRect(QPoint(length + 1 + gap, -text.height() / 2), text);
        } else {
            const int gap = std::max(1, fraction(labelHeight, 0.15));
            layout.label = QRect(
                QPoint((length + 1 - text.width()) / 2, -layout.tickHalf - gap - text.height()),
                text);
        }
        const QRect figure = ticks.united(layout.bar).united(layout.label);
        const int dx = right ? width - 1 - margin - figure.right() : margin - figure.left();
        const int dy = lower ? height - 1 - margin - figure.bottom() : margin - figure.top();
        layout.bar.translate(dx, dy);
        layout.label.translate(dx, dy);
        layout.extent = figure.translated(dx, dy);
    }
    const QPoint shift = keepingLabelInside(layout.label, size, inset);
    layout.bar.translate(shift);
    layout.label.translate(shift);
    layout.extent.translate(shift);
    return layout;
}

QColor contrastingColorBeneath(const QImage& beneath, QSize displaySize, const QRect& area)
{
    const QRect inside = area.intersected(QRect(QPoint(0, 0), displaySize));
    if (beneath.isNull() || inside.isEmpty())
        return Qt::black;
    // The display pixels of the area come from these source pixels.
    const auto sourceSpan = [](int from, int to, int display, int source) {
        const int first = int(qint64(from) * source / display);
        const int last = std::max(first + 1, int((qint64(to) * source + display - 1) / display));
        return std::pair { std::clamp(first, 0, source - 1), std::clamp(last, first + 1, source) };
    };
    const auto [left, right]
        = sourceSpan(inside.left(), inside.right() + 1, displaySize.width(), beneath.width());
    const auto [top, bottom]
        = sourceSpan(inside.top(), inside.bottom() + 1, displaySize.height(), beneath.height());
    const QRect part(left, top, right - left, bottom - top);
    const bool direct
        = beneath.format() == QImage::Format_RGB32 || beneath.format() == QImage::Format_ARGB32;
    // Other formats are read through a converted copy of the part alone.
    const QImage pixels
        = direct ? beneath : beneath.copy(part).convertToFormat(QImage::Format_RGB32);
    const QPoint origin = direct ? part.topLeft() : QPoint(0, 0);
    qint64 sum = 0;
    for (int y = 0; y < part.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(origin.y() + y));
        for (int x = 0; x < part.width(); ++x)
            sum += luma(row[origin.x() + x]);
    }
    const qint64 count = qint64(part.width()) * part.height();
    return sum * 2 >= 255 * count ? QColor(Qt::black) : QColor(Qt::white);
}

void drawScaleBar(Canvas& canvas, QSize displaySize, int barPixels, const QString& barText,
    const QString& unit, const ScaleBarStyle& style, const QImage& beneath)
{
    if (style == ScaleBarStyle {}) {
        drawScaleBar(canvas, displaySize, barPixels, barText, unit);
        return;
    }
    const CanvasState before = canvas.state();
    const QString text = QLatin1Char(' ') + barText + QLatin1Char(' ') + unit + QLatin1Char(' ');
    const ScaleBarLayout layout = scaleBarLayout(canvas, displaySize, barPixels, text, style);

    QColor barColor = before.penColor;
    QColor labelColor = before.fontColor;
    if (style.color == Style::Color::Black)
        barColor = labelColor = Qt::black;
    else if (style.color == Style::Color::White)
        barColor = labelColor = Qt::white;
    else if (style.color == Style::Color::Automatic)
        barColor = labelColor = contrastingColorBeneath(beneath, displaySize, layout.extent);
    bool box = before.brushSolid;
    if (style.background == Style::Background::WhiteBox) {
        box = true;
        // White on the white box would not show.
        if (luma(labelColor.rgb()) * 2 >= 255)
            labelColor = Qt::black;
    } else if (style.background == Style::Background::Outline) {
        box = false;
    }

    canvas.setPenColor(barColor);
    const QRect& bar = layout.bar;
    const int top = bar.center().y() - layout.tickHalf;
    const int bottom = bar.center().y() + layout.tickHalf;
    if (layout.thickness == 0) {
        // The figure of the fixed size, in the canvas's pen.
        const int y = bar.top();
        canvas.moveTo(bar.right(), y);
        canvas.lineTo(bar.left(), y);
        canvas.moveTo(bar.right(), y + 5);
        canvas.lineTo(bar.right(), y - 5);
        canvas.moveTo(bar.left(), y + 5);
        canvas.lineTo(bar.left(), y - 5);
    } else {
        // Filled by rows and columns of one pixel: an exact rectangle, where a
        // wide pen would round its ends.
        canvas.setPenWidth(1);
        for (int y = bar.top(); y <= bar.bottom(); ++y) {
            canvas.moveTo(bar.left(), y);
            canvas.lineTo(bar.right(), y);
        }
        const int tickWidth = std::min(layout.thickness, bar.width());
        for (int i = 0; i < tickWidth; ++i) {
            for (const int x : { bar.left() + i, bar.right() - i }) {
                canvas.moveTo(x, top);
                canvas.lineTo(x, bottom);
            }
        }
    }

    canvas.setFont(layout.font, labelColor);
    canvas.setBrushSolid(box);
    if (style.background == Style::Background::Outline) {
        canvas.setFontColor(contrasting(labelColor));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0)
                    canvas.textOut(layout.label.left() + dx, layout.label.top() + dy, text);
        canvas.setFontColor(labelColor);
    }
    canvas.textOut(layout.label.left(), layout.label.top(), text);

    CanvasState after = before;
    after.penPosition = canvas.state().penPosition;
    canvas.restoreState(after);
}

} // namespace mensorix
