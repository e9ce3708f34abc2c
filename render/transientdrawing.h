#pragma once

#include "render/framewindow.h"
#include "render/runscanner.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

namespace mensorix {

// Drawing that lies over the shown picture only until the next redraw:
// rubber-band lines, traced outlines and label previews, in display
// coordinates. Each drawing goes onto the target at once and is kept, so
// that a region of the picture shown later (after a scroll) gets it too.
class TransientDrawing {
public:
    // The shown part of the display bitmap, with its top-left pixel at
    // origin; null for none. Kept drawing is not drawn onto it: see paint().
    void setTarget(QImage* target, QPoint origin = QPoint());
    // Everything kept is gone, as with a new picture.
    void clear() { m_drawings.clear(); }

    // Inverts a 1-pixel line without its last pixel, so that lines that go
    // on from each other's end invert their shared point once; a line of no
    // length draws nothing. The same line again undoes it.
    void invertLine(QPoint from, QPoint to);
    // Inverts each pixel once, in the order given: the pixels of an outline
    // that follows the pointer. The same pixels again undo it.
    void invertPixels(const std::vector<QPoint>& pixels);
    // Inverts every kept line that starts at from once more, the newest
    // first, and forgets them, so that the shown pixels are as before them (a
    // rubber band's lines all start at its start point). Returns the area
    // they covered.
    QRect takeBackLinesFrom(QPoint from);
    // Lines of text with the top-left corner of the first at (x, y), as a
    // text label shows them.
    void textLines(QPoint topLeft, const QString& text, const QFont& font, const QColor& color,
        bool whiteBackground);

    // A square handle of 7 × 7 pixels round the centre: a black edge round
    // white, so that it shows on any picture. Stays until the next picture.
    void handle(QPoint centre);

    // Draws everything kept onto a part of the display bitmap.
    void paint(QImage& image, QPoint origin) const;

private:
    struct Drawing {
        QPoint from;
        QPoint to;
        // Text labels only.
        QString text;
        QFont font;
        QColor color;
        bool whiteBackground = false;
        bool isText = false;
        bool isHandle = false;
        // Single pixels, not a line.
        std::vector<QPoint> pixels;
        bool isPixels = false;
        bool sameLine(const Drawing& other) const
        {
            return !isText && !other.isText && !isHandle && !other.isHandle && !isPixels
                && !other.isPixels && from == other.from && to == other.to;
        }
    };
    // Onto a 32-bit picture.
    void draw(const Drawing& drawing, QImage& image, QPoint origin) const;

    std::vector<Drawing> m_drawings;
    QImage* m_target = nullptr;
    QPoint m_origin;
    // Scratch memory kept from line to line.
    mutable FrameWindow m_lineMask { QImage::Format_Alpha8 };
    mutable std::vector<MaskRun> m_runs;
};

} // namespace mensorix
