#include "toolbaricons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace mensorix {

namespace {

// Colours of a picture; the pointer-over variant makes the coloured parts
// brighter and more saturated and leaves greys and near-black alone.
struct Ink {
    bool hot = false;

    // QColor(QRgb) ignores alpha, so constants such as 0xd41c1c come out opaque. When hot,
    // saturation gains 40 and value moves half of its distance to 255, or a fifth if it is below
    // 128. measureRed goes from saturation 221 and value 212 to 255 and 233; outline, with value
    // 56, stays as it is.
    QColor operator()(QRgb rgb) const
    {
        const QColor color(rgb);
        if (!hot || color.hsvSaturation() < 48 || color.value() < 72)
            return color;
        const int value = color.value();
        return QColor::fromHsv(color.hsvHue(), std::min(255, color.hsvSaturation() + 40),
            std::min(255, value + (255 - value) / (value < 128 ? 5 : 2)));
    }
};

using Draw = void (*)(QPainter&, const Ink&);

const QRgb measureRed = 0xd41c1c;
const QRgb outline = 0x303438;

// Two overloads are needed because a list of QPoint does not convert to a list of QPointF. Both
// join the last point to the first.
void polygon(QPainter& p, std::initializer_list<QPoint> points)
{
    p.drawPolygon(points.begin(), int(points.size()));
}

void polygon(QPainter& p, std::initializer_list<QPointF> points)
{
    p.drawPolygon(points.begin(), int(points.size()));
}

// Sets single pixels: '#' in the rows marks one.
void pixels(QPainter& p, int x, int y, const QColor& color, std::initializer_list<const char*> rows)
{
    for (const char* row : rows) {
        // The terminating zero ends a row, so rows may differ in length; a character other than
        // '#' leaves its pixel untouched.
        for (int i = 0; row[i]; ++i) {
            if (row[i] == '#')
                p.fillRect(x + i, y, 1, 1, color);
        }
        ++y;
    }
}

// A sheet of paper with a folded top right corner, x 2..13, y 0..15.
void drawSheet(QPainter& p, const Ink& c)
{
    p.setPen(c(0x6a7078));
    p.setBrush(c(0xffffff));
    polygon(p, { QPoint(2, 0), QPoint(10, 0), QPoint(13, 3), QPoint(13, 15), QPoint(2, 15) });
    p.setBrush(c(0xd8dce0));
    polygon(p, { QPoint(10, 0), QPoint(10, 3), QPoint(13, 3) });
}

void drawFolder(QPainter& p, const Ink& c)
{
    p.setPen(c(0x7a5a10));
    p.setBrush(c(0xd8a42c));
    polygon(p,
        { QPoint(1, 2), QPoint(6, 2), QPoint(7, 3), QPoint(13, 3), QPoint(13, 13), QPoint(1, 13) });
    // The front flap covers the lower part of the back, which stays visible above y 7.
    p.setBrush(c(0xf6d466));
    polygon(p, { QPoint(1, 13), QPoint(3, 7), QPoint(15, 7), QPoint(13, 13) });
}

void drawFloppy(QPainter& p, const Ink& c)
{
    p.setPen(c(0x1a3360));
    p.setBrush(c(0x3a6cc0));
    polygon(p, { QPoint(1, 1), QPoint(13, 1), QPoint(14, 2), QPoint(14, 14), QPoint(1, 14) });
    p.setBrush(c(0xc8ced6));
    // With a one-pixel pen drawRect covers one pixel more each way than its size, here 8 by 5;
    // fillRect covers exactly the size given.
    p.drawRect(4, 1, 7, 4);
    p.fillRect(8, 2, 2, 3, c(0x1a3360));
    p.setBrush(c(0xffffff));
    p.drawRect(3, 8, 9, 6);
    p.fillRect(5, 10, 6, 1, c(0x8090a8));
    p.fillRect(5, 12, 6, 1, c(0x8090a8));
}

void drawMagnifier(QPainter& p, const Ink& c)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The handle comes first so that the lens covers its rounded inner end.
    p.setPen(QPen(c(0x6a4020), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.8, 10.8), QPointF(14, 14));
    p.setPen(QPen(c(outline), 1.3));
    p.setBrush(c(0xd4ecfc));
    p.drawEllipse(QPointF(6.5, 6.5), 5.6, 5.6);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The rows spell 1:1, with the stems in columns 1 and 6 and the colon's dots in column 3.
    pixels(p, 3, 4, c(0x102a70), { ".#....#", "##.#.##", ".#....#", ".#.#..#", ".#....#" });
}

void drawPageWidth(QPainter& p, const Ink& c)
{
    p.fillRect(1, 2, 2, 12, c(0x505860));
    p.fillRect(13, 2, 2, 12, c(0x505860));
    const QColor arrow = c(0x1f64c8);
    p.fillRect(6, 7, 4, 2, arrow);
    // Each step moves one column inward and grows two pixels: columns 3, 4 and 5 get heights 2, 4
    // and 6, which forms the left head, and columns 12, 11 and 10 mirror it.
    for (int i = 0; i < 3; ++i) {
        p.fillRect(3 + i, 7 - i, 1, 2 + 2 * i, arrow);
        p.fillRect(12 - i, 7 - i, 1, 2 + 2 * i, arrow);
    }
}

void drawSegment(QPainter& p, const Ink& c)
{
    p.setPen(QPen(c(measureRed), 1));
    p.drawLine(3, 12, 12, 3);
    // A second line one pixel beside the first thickens the diagonal without antialiasing.
    p.drawLine(4, 12, 12, 4);
    p.setPen(QPen(c(outline), 1));
    p.drawLine(1, 10, 5, 14);
    p.drawLine(10, 1, 14, 5);
}

void drawPolyline(QPainter& p, const Ink& c)
{
    const QPoint points[] = { { 2, 13 }, { 5, 4 }, { 10, 10 }, { 13, 2 } };
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c(measureRed), 1.6));
    p.drawPolyline(points, 4);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const QPoint& point : points)
        p.fillRect(point.x() - 1, point.y() - 1, 3, 3, c(outline));
}

void drawPolygonArea(QPainter& p, const Ink& c)
{
    p.setPen(c(0x1e6a1e));
    p.setBrush(c(0x98d886));
    polygon(p, { QPoint(2, 5), QPoint(9, 1), QPoint(14, 7), QPoint(11, 14), QPoint(3, 12) });
    // These corners repeat the polygon's points above; change both lists together or the markers
    // leave the corners.
    for (const QPoint point :
        { QPoint(2, 5), QPoint(9, 1), QPoint(14, 7), QPoint(11, 14), QPoint(3, 12) })
        p.fillRect(point.x() - 1, point.y() - 1, 3, 3, c(outline));
}

void drawRoundArea(QPainter& p, const Ink& c)
{
    QPainterPath blob(QPointF(1.5, 7));
    blob.cubicTo(1, 2, 6, 0.5, 8.5, 3);
    blob.cubicTo(10, 4.5, 12, 2, 14, 4.5);
    blob.cubicTo(16, 7.5, 14, 14.5, 9, 14.5);
    // The last curve ends at the starting point (1.5, 7), which closes the outline.
    blob.cubicTo(4, 14.5, 2, 11, 1.5, 7);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c(0xa04a08), 1.3));
    p.setBrush(c(0xf8b060));
    p.drawPath(blob);
}

void drawAngle(QPainter& p, const Ink& c)
{
    const QPointF vertex(1.5, 13.5);
    const qreal radius = 9;
    // The angle where the arc below stops: 62 - 34 = 28 degrees. It must follow any change to the
    // arc, or the arrowhead comes loose.
    const qreal end = qDegreesToRadians(28.0);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c(outline), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(vertex, QPointF(15, 13.5));
    p.drawLine(vertex, QPointF(8.5, 1));
    const QColor arc = c(measureRed);
    p.setPen(QPen(arc, 1.5));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock; the
    // negative span runs clockwise.
    p.drawArc(QRectF(vertex.x() - radius, vertex.y() - radius, 2 * radius, 2 * radius), 62 * 16,
        -34 * 16);
    // Arrowhead at the clockwise end of the arc, along its tangent.
    const QPointF base = vertex + radius * QPointF(std::cos(end), -std::sin(end));
    // Unit vector pointing clockwise, with y growing downwards. The tip, 4 pixels along it, lands
    // near (11.3, 12.8), just above the horizontal leg at 13.5.
    const QPointF along(std::sin(end), std::cos(end));
    const QPointF across(along.y() * 2.2, -along.x() * 2.2);
    p.setPen(Qt::NoPen);
    p.setBrush(arc);
    polygon(p, { base + 4 * along, base + across, base - across });
}

void drawText(QPainter& p, const Ink& c)
{
    QPainterPath letter;
    letter.setFillRule(Qt::OddEvenFill);
    letter.addPolygon(
        QPolygonF({ QPointF(0.5, 15), QPointF(5.5, 1), QPointF(8.5, 1), QPointF(13.5, 15),
            QPointF(10.5, 15), QPointF(9.4, 11.5), QPointF(4.6, 11.5), QPointF(3.5, 15) }));
    // This triangle lies inside the letter's outline, so the odd-even rule leaves it open.
    letter.addPolygon(QPolygonF({ QPointF(5.4, 9), QPointF(7, 4), QPointF(8.6, 9) }));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c(0x202428));
    p.drawPath(letter);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(14, 3, 1, 12, c(0x1f64c8));
}

void drawArrow(QPainter& p, const Ink& c)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c(measureRed), 2, Qt::SolidLine, Qt::RoundCap));
    // The shaft ends at (10, 6), the middle of the head's base between (13, 9) and (7, 3).
    p.drawLine(QPointF(2, 14), QPointF(10, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(c(measureRed));
    polygon(p, { QPointF(15, 1), QPointF(13, 9), QPointF(7, 3) });
}

void drawPointer(QPainter& p, const Ink& c)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c(0x202020), 1));
    p.setBrush(c(0xffffff));
    polygon(p,
        { QPointF(3.5, 1.5), QPointF(3.5, 13.5), QPointF(6.5, 10.5), QPointF(9, 15),
            QPointF(11, 14), QPointF(8.5, 9.5), QPointF(12.5, 9.5) });
}

// A stick with a star at its tip.
void drawWand(QPainter& p, const Ink& c)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c(outline), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 14), QPointF(9, 7));
    p.setPen(QPen(c(0xffffff), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2.5, 13.5), QPointF(4.5, 11.5));
    p.setPen(QPen(c(0xa07000), 0.8));
    p.setBrush(c(0xffd21c));
    polygon(p,
        { QPointF(11.5, 0.5), QPointF(12.6, 3.4), QPointF(15.5, 4.5), QPointF(12.6, 5.6),
            QPointF(11.5, 8.5), QPointF(10.4, 5.6), QPointF(7.5, 4.5), QPointF(10.4, 3.4) });
}

// Open scissors cutting along a dotted edge.
void drawScissors(QPainter& p, const Ink& c)
{
    pixels(p, 0, 1, c(measureRed), { "#.#.#.#.#.#.#.#." });
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c(0x606870), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 9), QPointF(13, 3));
    p.drawLine(QPointF(7, 9), QPointF(14.5, 7.5));
    p.setPen(QPen(c(0x1c4cd4), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(1.5, 9.5, 4, 4));
    p.drawEllipse(QRectF(6.5, 11, 4, 4));
}

// Three crosses of counted objects, the last with its number.
void drawCounter(QPainter& p, const Ink& c)
{
    p.setPen(QPen(c(0xc02020), 1));
    for (const QPoint at : { QPoint(3, 3), QPoint(11, 5), QPoint(5, 11) }) {
        p.drawLine(at - QPoint(2, 0), at + QPoint(2, 0));
        p.drawLine(at - QPoint(0, 2), at + QPoint(0, 2));
    }
    p.setPen(QPen(c(0x202020), 1));
    // A "3" of five strokes.
    p.drawLine(10, 10, 14, 10);
    p.drawLine(14, 10, 14, 15);
    p.drawLine(11, 12, 14, 12);
    p.drawLine(10, 15, 14, 15);
}

void drawPalette(QPainter& p, const Ink& c)
{
    QPainterPath board;
    board.addEllipse(QRectF(0.5, 1.5, 15, 13));
    QPainterPath hole;
    hole.addEllipse(QPointF(10, 10.5), 2, 2);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c(0x7a5424), 1.2));
    p.setBrush(c(0xe8c890));
    // Subtracting the hole keeps it transparent, so the toolbar shows through.
    p.drawPath(board.subtracted(hole));
    p.setPen(Qt::NoPen);
    const std::pair<QPointF, QRgb> dots[] = { { { 4, 8 }, 0xe01818 }, { { 5, 4.5 }, 0xf0c800 },
        { { 9, 4 }, 0x20a030 }, { { 12.5, 6.8 }, 0x2050e0 } };
    for (const auto& [center, rgb] : dots) {
        p.setBrush(c(rgb));
        p.drawEllipse(center, 1.7, 1.7);
    }
}

void drawTextFile(QPainter& p, const Ink& c)
{
    drawSheet(p, c);
    // Line lengths in pixels, one for each pass of the loop. The first is short enough to end at x
    // 8, clear of the fold that starts at x 10.
    const int lengths[] = { 5, 8, 6, 8, 7, 4 };
    for (int i = 0; i < 6; ++i)
        p.fillRect(4, 3 + 2 * i, lengths[i], 1, c(0x4868a0));
}

void drawQuotient(QPainter& p, const Ink& c)
{
    drawSheet(p, c);
    const QColor letters = c(0x183c90);
    pixels(p, 6, 2, letters, { "#..", "#..", "#..", "#..", "###" });
    p.fillRect(4, 8, 8, 1, c(measureRed));
    pixels(p, 6, 10, letters, { "##.", "#.#", "##.", "#.#", "##." });
}

void drawClipboard(QPainter& p, const Ink& c)
{
    p.setPen(c(0x5a3810));
    p.setBrush(c(0xb47c3c));
    p.drawRect(2, 1, 11, 14);
    p.setPen(c(0x8a9098));
    p.setBrush(c(0xffffff));
    p.drawRect(4, 3, 7, 11);
    for (int y = 7; y <= 12; y += 2)
        p.fillRect(6, y, 4, 1, c(0x4868a0));
    // The clip comes last because it overlaps the top of both board and sheet.
    p.setPen(c(outline));
    p.setBrush(c(0xc0c6cc));
    p.drawRect(5, 0, 5, 3);
}

void drawCross(QPainter& p, const Ink& c)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The dark, wider cross must come first: the bright one then leaves a border of (4.4 - 2.4) /
    // 2 = 1 pixel, unbroken where the strokes meet.
    for (const auto& [rgb, width] :
        { std::pair(QRgb(0x800000), 4.4), std::pair(QRgb(0xe42020), 2.4) }) {
        p.setPen(QPen(c(rgb), width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    }
}

void drawExit(QPainter& p, const Ink& c)
{
    p.setPen(c(0x4a2c10));
    p.setBrush(c(0x9a6030));
    p.drawRect(1, 1, 8, 14);
    p.fillRect(3, 3, 5, 4, c(0x7a4820));
    p.fillRect(3, 9, 5, 4, c(0x7a4820));
    p.setPen(c(0x145a14));
    p.setBrush(c(0x38c038));
    polygon(p,
        { QPoint(5, 6), QPoint(10, 6), QPoint(10, 3), QPoint(15, 8), QPoint(10, 13), QPoint(10, 10),
            QPoint(5, 10) });
}

struct Picture {
    const char* name;
    const char* themeName; // a standard desktop icon name, or nullptr
    Draw draw;
};

const Picture pictures[] = {
    { "oeffnen", "document-open", drawFolder },
    { "speichern2", "document-save", drawFloppy },
    { "ansicht100vh", "zoom-original", drawMagnifier },
    { "ansichtseitenbreite", "zoom-fit-width", drawPageWidth },
    { "strecke", nullptr, drawSegment },
    { "strecken", nullptr, drawPolyline },
    { "flaechee", nullptr, drawPolygonArea },
    { "flaecher", nullptr, drawRoundArea },
    { "winkel", nullptr, drawAngle },
    { "texteinfuegen", "insert-text", drawText },
    { "pfeil", nullptr, drawArrow },
    { "zauberstab", nullptr, drawWand },
    { "kantenschere", nullptr, drawScissors },
    { "zaehlen", nullptr, drawCounter },
    { "auswahl", nullptr, drawPointer },
    { "ToolButton2", "color-picker", drawPalette },
    { "ToolButton7", nullptr, drawTextFile },
    { "ToolButton13", nullptr, drawQuotient },
    { "ToolButton15", "edit-copy", drawClipboard },
    { "ToolButton10", "edit-delete", drawCross },
    { "ToolButton5", "application-exit", drawExit },
};

// Each picture gets a new painter, so draw functions may leave pen, brush and render hints
// changed.
QPixmap render(Draw draw, bool hot)
{
    QPixmap pixmap(16, 16);
    // A new pixmap's contents are undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    draw(painter, Ink { hot });
    return pixmap;
}

} // namespace

QIcon toolBarIcon(const QString& buttonName)
{
    const auto picture = std::find_if(std::begin(pictures), std::end(pictures),
        [&](const Picture& entry) { return buttonName == QLatin1String(entry.name); });
    // An unknown name yields a null icon.
    if (picture == std::end(pictures))
        return {};
    if (picture->themeName) {
        const QIcon themed = QIcon::fromTheme(QLatin1String(picture->themeName));
        if (!themed.isNull())
            return themed;
    }
    QIcon icon;
    // Qt shows the Active pixmap while the pointer is over the button, and derives the disabled
    // look from the Normal one.
    icon.addPixmap(render(picture->draw, false), QIcon::Normal);
    icon.addPixmap(render(picture->draw, true), QIcon::Active);
    return icon;
}

} // namespace mensorix
