#pragma once

#include "model/scalebarstyle.h"
#include "render/canvas.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace mensorix {

// Where the parts of a styled scale bar go on a picture of the display size.
struct ScaleBarLayout {
    // Pixels of the bar itself, the ticks at its ends included; for the fixed
    // size the line from its left to its right end, drawn with the canvas's pen.
    QRect bar;
    int tickHalf = 5;
    QRect label;
    // Everything drawn: what the automatic colour looks at.
    QRect extent;
    // The thickness of the bar in pixels; 0 for the fixed size, which takes the pen's.
    int thickness = 0;
    QFont font;
};

// Lays out the scale bar of barPixels with the label text in the canvas's font
// (the fixed size) or a font of its own (the relative size). A label that would
// leave the picture takes the bar with it until it lies inside.
ScaleBarLayout scaleBarLayout(const Canvas& canvas, QSize displaySize, int barPixels,
    const QString& label, const ScaleBarStyle& style);

// Black or white, whichever differs more from the mean of the pixels of
// `beneath` under the area of the display: beneath is the picture the bar is
// drawn over at any size (the source of a scaled display), so that every
// region and band of one picture gets the same colour. Black when beneath is
// empty.
QColor contrastingColorBeneath(const QImage& beneath, QSize displaySize, const QRect& area);

// The scale bar in the style given: " " + barText + " " + unit + " " beside or
// above a bar of barPixels with a tick at each end. The default style draws
// exactly what drawScaleBar of composition.h draws. beneath may be the canvas's
// own picture: it is read before anything is drawn. The canvas's pen, brush and
// font are as before afterwards; only its pen position moves.
void drawScaleBar(Canvas& canvas, QSize displaySize, int barPixels, const QString& barText,
    const QString& unit, const ScaleBarStyle& style, const QImage& beneath = QImage());

} // namespace mensorix
