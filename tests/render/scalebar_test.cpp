#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "render/composition.h"
#include "render/pixels.h"
#include "render/scalebar.h"
#include "support/referencerendering.h"

#include <QFontMetrics>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace mensorix;
using namespace mensorix::rendertest;

namespace {

using Style = ScaleBarStyle;

const QColor grey(0x80, 0x80, 0x80);
const QColor black(Qt::black);
const QColor white(Qt::white);

constexpr Style::Corner kCorners[] = { Style::Corner::LowerRight, Style::Corner::LowerLeft,
    Style::Corner::UpperRight, Style::Corner::UpperLeft };

std::string cornerName(Style::Corner corner)
{
    switch (corner) {
    case Style::Corner::LowerRight:
        return "unten rechts";
    case Style::Corner::LowerLeft:
        return "unten links";
    case Style::Corner::UpperRight:
        return "oben rechts";
    case Style::Corner::UpperLeft:
        return "oben links";
    }
    return {};
}

bool right(Style::Corner corner)
{
    return corner == Style::Corner::LowerRight || corner == Style::Corner::UpperRight;
}

bool lower(Style::Corner corner)
{
    return corner == Style::Corner::LowerRight || corner == Style::Corner::LowerLeft;
}

// The pixels of one colour outside a part of the picture, as a bounding box;
// empty when there are none.
QRect boundsOf(const QImage& image, QColor color, const QRect& besides = QRect())
{
    const QRgb wanted = color.rgb();
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] != wanted || besides.contains(x, y))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The figure as the scale bar has always been drawn, written out here on its
// own: bar 50 pixels from the right and 30 from the bottom, ticks 10 pixels
// long, the label 5 pixels right of the bar at the ticks' top, moved left with
// the bar until it ends 4 pixels inside the picture.
void drawTodaysScaleBar(Canvas& canvas, QSize size, int bar, const QString& text)
{
    const QString label = " " + text + " ";
    static const QImage probe = createBitmap(QSize(1, 1));
    const int width = QFontMetrics(canvas.state().font, &probe).horizontalAdvance(label);
    const int w = size.width();
    const int h = size.height();
    const int shift = w - 45 + width > w ? w - 45 + width - (w - 4) : 0;
    canvas.moveTo(w - 50 - shift, h - 30);
    canvas.lineTo(w - 50 - shift - bar, h - 30);
    canvas.moveTo(w - 50 - shift, h - 25);
    canvas.lineTo(w - 50 - shift, h - 35);
    canvas.moveTo(w - 50 - shift - bar, h - 25);
    canvas.lineTo(w - 50 - shift - bar, h - 35);
    canvas.textOut(w - 45 - shift, h - 35, label);
}

QImage stamped(QImage picture, int bar, const QString& text, const QString& unit,
    const Style& style, CanvasState state = {})
{
    const QImage beneath = picture.copy();
    Canvas canvas(picture, state);
    drawScaleBar(canvas, picture.size(), bar, text, unit, style, beneath);
    return picture;
}

// The default style draws the bytes of every earlier version, whatever pen,
// brush and font the canvas holds.
TEST(ScaleBarStyle, defaultStyleDrawsTodaysFigureByteForByte)
{
    const struct {
        QSize size;
        int bar;
        const char* text;
        int penWidth;
        bool brushSolid;
        QColor pen, font;
    } cases[] = {
        { { 500, 200 }, 400, "100 m", 1, true, black, black },
        { { 900, 300 }, 100, "10 µm", 1, true, black, black },
        { { 400, 120 }, 20, "100000 WWWWW", 2, true, QColor(0, 0, 255), QColor(0, 0, 255) },
        { { 300, 300 }, 0, "00 µm", 5, false, QColor(255, 0, 0), QColor(0, 128, 0) },
        { { 60, 40 }, 700, "2,5 mm", 3, false, black, white },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CanvasState state;
        state.penWidth = c.penWidth;
        state.brushSolid = c.brushSolid;
        state.penColor = c.pen;
        state.fontColor = c.font;
        const QImage picture = filledBitmap(c.size.width(), c.size.height(), grey);

        QImage expected = picture.copy();
        CanvasState expectedState = state;
        {
            Canvas canvas(expected, expectedState);
            drawTodaysScaleBar(canvas, c.size, c.bar, c.text);
        }
        const QString text = QString::fromUtf8(c.text);
        const QString number = text.section(' ', 0, 0);
        const QString unit = text.section(' ', 1);
        for (const bool styled : { false, true }) {
            QImage drawn = picture.copy();
            CanvasState drawnState = state;
            {
                Canvas canvas(drawn, drawnState);
                if (styled)
                    drawScaleBar(canvas, c.size, c.bar, number, unit, Style {}, picture);
                else
                    drawScaleBar(canvas, c.size, c.bar, number, unit);
            }
            ASSERT_EQ(drawn.sizeInBytes(), expected.sizeInBytes());
            EXPECT_TRUE(std::equal(
                drawn.constBits(), drawn.constBits() + drawn.sizeInBytes(), expected.constBits()))
                << (styled ? "styled" : "plain");
            EXPECT_TRUE(drawnState == expectedState);
        }
    }
}

// In every corner and colour the bar stands where its corner is: the fixed
// size at the offsets of the lower right corner, mirrored.
TEST(ScaleBarStyle, fixedSizeBarStandsInEachCornerInEachColour)
{
    const int w = 500, h = 300;
    for (const Style::Corner corner : kCorners) {
        for (const Style::Color color : { Style::Color::Black, Style::Color::White }) {
            SCOPED_TRACE(cornerName(corner) + (color == Style::Color::Black ? " black" : " white"));
            Style style;
            style.corner = corner;
            style.color = color;
            const QColor ink = color == Style::Color::Black ? black : white;
            const QImage picture = stamped(filledBitmap(w, h, grey), 100, "10", "µm", style);
            const int barY = lower(corner) ? h - 30 : 30;
            const int outer = right(corner) ? w - 50 : 50;
            const int inner = right(corner) ? w - 150 : 150;
            for (const QPoint p : { QPoint(outer, barY), QPoint(inner, barY),
                     QPoint((outer + inner) / 2, barY), QPoint(outer, barY - 5),
                     QPoint(outer, barY + 5), QPoint(inner, barY - 5), QPoint(inner, barY + 5) })
                EXPECT_EQ(pixelAt(picture, p.x(), p.y()), ink) << p.x() << ',' << p.y();
            for (const QPoint p : { QPoint(outer, barY - 6), QPoint(outer, barY + 6),
                     QPoint((outer + inner) / 2, barY - 1), QPoint((outer + inner) / 2, barY + 1) })
                EXPECT_EQ(pixelAt(picture, p.x(), p.y()), grey) << p.x() << ',' << p.y();
            // The label on its white box, right of the bar's right end.
            const int labelLeft = std::max(outer, inner) + 5;
            EXPECT_EQ(pixelAt(picture, labelLeft, barY - 5), white);
            EXPECT_EQ(pixelAt(picture, labelLeft - 1, barY - 5), grey);
        }
    }
}

// The thickness of the bar: the rows of the bar's colour in the column
// halfway along it.
int barThickness(const QImage& picture, int x, QColor ink)
{
    int rows = 0;
    int longest = 0;
    for (int y = 0; y < picture.height(); ++y) {
        rows = picture.pixelColor(x, y) == ink ? rows + 1 : 0;
        longest = std::max(longest, rows);
    }
    return longest;
}

struct RelativeCase {
    int width, height;
};

class RelativeScaleBar : public testing::TestWithParam<RelativeCase> { };

// Thickness 0.4 %, label 2.5 % and margin 2 % of the shorter side, each within
// a pixel or two, in every corner.
TEST_P(RelativeScaleBar, followsTheShorterSideInEveryCorner)
{
    const auto [w, h] = GetParam();
    const double side = std::min(w, h);
    const QImage plain = filledBitmap(w, h, grey);
    for (const Style::Corner corner : kCorners) {
        SCOPED_TRACE(cornerName(corner));
        Style style;
        style.size = Style::Size::Relative;
        style.color = Style::Color::Black;
        style.background = Style::Background::WhiteBox;
        style.corner = corner;
        const int bar = w / 5;
        const QImage picture = stamped(plain, bar, "100", "µm", style);
        const QRect box = boundsOf(picture, white);
        const QRect ink = boundsOf(picture, black, box);
        ASSERT_FALSE(ink.isEmpty());
        ASSERT_FALSE(box.isEmpty());
        const QRect figure = ink | box;
        // The bar is bar + 1 pixels long, its ends included.
        EXPECT_EQ(ink.width(), bar + 1);
        const int thickness = barThickness(picture, ink.left() + bar / 2, black);
        EXPECT_LE(std::abs(thickness - 0.004 * side), 1.0) << thickness;
        EXPECT_LE(std::abs(box.height() - 0.025 * side), std::max(2.0, 0.1 * 0.025 * side))
            << box.height();
        const double margin = 0.02 * side;
        const int fromSide = right(corner) ? w - 1 - figure.right() : figure.left();
        const int fromEnd = lower(corner) ? h - 1 - figure.bottom() : figure.top();
        EXPECT_LE(std::abs(fromSide - margin), 1.0) << fromSide;
        EXPECT_LE(std::abs(fromEnd - margin), 1.0) << fromEnd;
        EXPECT_EQ(right(corner), figure.center().x() > w / 2);
        EXPECT_EQ(lower(corner), figure.center().y() > h / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(ScaleBarStyle, RelativeScaleBar,
    testing::Values(
        RelativeCase { 600, 400 }, RelativeCase { 6000, 4000 }, RelativeCase { 400, 600 }));

TEST(ScaleBarStyle, relativeThicknessScalesWithThePicture)
{
    Style style;
    style.size = Style::Size::Relative;
    style.color = Style::Color::Black;
    int thickness[2] = {};
    for (const int scale : { 1, 10 }) {
        const int w = 600 * scale, h = 400 * scale;
        const QImage picture = stamped(filledBitmap(w, h, grey), w / 4, "1", "mm", style);
        thickness[scale == 10]
            = barThickness(picture, boundsOf(picture, black).left() + w / 8, black);
    }
    // 1.6 and 16 pixels: each within one pixel of the same share of its picture.
    EXPECT_LE(std::abs(thickness[0] - 1.6), 1.0) << thickness[0];
    EXPECT_LE(std::abs(thickness[1] - 16.0), 1.0) << thickness[1];
    EXPECT_LE(std::abs(thickness[1] / 10.0 - thickness[0]), 1.0);
}

// Black over light pixels, white over dark ones; only the pixels beneath count.
TEST(ScaleBarStyle, automaticColourContrastsWithThePixelsBeneath)
{
    Style style;
    style.color = Style::Color::Automatic;
    style.background = Style::Background::Outline;
    for (const auto& [size, relative] : { std::pair { QSize(600, 400), false },
             std::pair { QSize(600, 400), true }, std::pair { QSize(6000, 4000), true } }) {
        style.size = relative ? Style::Size::Relative : Style::Size::Fixed;
        const int bar = size.width() / 6;
        for (const QColor background : { black, white }) {
            SCOPED_TRACE(background == black ? "black picture" : "white picture");
            const QImage picture = stamped(
                filledBitmap(size.width(), size.height(), background), bar, "10", "µm", style);
            const QColor ink = background == black ? white : black;
            const QRect drawn = boundsOf(picture, ink);
            ASSERT_FALSE(drawn.isEmpty());
            EXPECT_GE(drawn.width(), bar);
        }
    }

    // Dark only where the bar goes: white, though the picture is mostly light.
    QImage mixed = filledBitmap(600, 400, white);
    for (int y = 300; y < 400; ++y)
        for (int x = 300; x < 600; ++x)
            mixed.setPixelColor(x, y, QColor(20, 20, 20));
    style.size = Style::Size::Fixed;
    const QImage lowerRight = stamped(mixed, 100, "10", "µm", style);
    EXPECT_EQ(pixelAt(lowerRight, 600 - 50, 400 - 30), white);
    style.corner = Style::Corner::UpperLeft;
    const QImage upperLeft = stamped(mixed, 100, "10", "µm", style);
    EXPECT_EQ(pixelAt(upperLeft, 50, 30), black);

    // The source of a scaled picture decides, as in every region of it.
    QImage display = filledBitmap(300, 200, white);
    const QImage source = filledBitmap(3000, 2000, black);
    CanvasState state;
    {
        Canvas canvas(display, state);
        style.corner = Style::Corner::LowerRight;
        drawScaleBar(canvas, display.size(), 50, "10", "µm", style, source);
    }
    EXPECT_EQ(pixelAt(display, 300 - 50, 200 - 30), white);
}

// Without the box, the label has a one-pixel outline of the contrasting
// colour and the picture shows between its letters.
TEST(ScaleBarStyle, withoutTheBoxTheLabelHasAContrastingOutline)
{
    Style style;
    style.color = Style::Color::White;
    style.background = Style::Background::Outline;
    const QImage picture = stamped(filledBitmap(500, 300, grey), 100, "10", "µm", style);
    const QRect label(500 - 45, 300 - 35, 45, 15);
    EXPECT_TRUE(containsColor(picture, label, white));
    EXPECT_TRUE(containsColor(picture, label, black));
    EXPECT_TRUE(containsColor(picture, label, grey));
    // Every white pixel of the text has a black one beside it.
    for (int y = label.top(); y <= label.bottom(); ++y) {
        for (int x = label.left(); x <= label.right(); ++x) {
            if (pixelAt(picture, x, y) != white)
                continue;
            EXPECT_TRUE(containsColor(picture, QRect(x - 1, y - 1, 3, 3), black)) << x << ',' << y;
        }
    }
    // The bar keeps its colour without an outline.
    EXPECT_EQ(pixelAt(picture, 500 - 100, 300 - 30), white);
    EXPECT_EQ(pixelAt(picture, 500 - 100, 300 - 31), grey);
}

// The canvas leaves the bar as it found it: the measurements after the bar
// start from the same pen, brush and font.
TEST(ScaleBarStyle, theCanvasStateIsAsBeforeButThePenPosition)
{
    CanvasState before;
    before.penWidth = 3;
    before.brushSolid = false;
    before.penColor = QColor(0, 0, 255);
    before.fontColor = QColor(0, 128, 0);
    Style style;
    style.size = Style::Size::Relative;
    style.color = Style::Color::Automatic;
    style.background = Style::Background::WhiteBox;
    style.corner = Style::Corner::UpperLeft;
    style.label = Style::LabelPlace::Above;
    QImage picture = filledBitmap(800, 600, grey);
    CanvasState state = before;
    {
        Canvas canvas(picture, state);
        drawScaleBar(canvas, picture.size(), 100, "5", "mm", style, picture.copy());
    }
    before.penPosition = state.penPosition;
    EXPECT_TRUE(state == before);
}

// Labels of one to six digits, with any unit, bars short and long: the label
// and its white box lie wholly inside the picture in every corner and place.
TEST(ScaleBarStyle, labelsNeverLeaveThePicture)
{
    for (const QSize size : { QSize(400, 120), QSize(600, 400), QSize(1200, 300) }) {
        const QImage plain = filledBitmap(size.width(), size.height(), grey);
        for (const Style::Size sized : { Style::Size::Fixed, Style::Size::Relative }) {
            for (const Style::LabelPlace place :
                { Style::LabelPlace::Right, Style::LabelPlace::Above }) {
                for (const Style::Corner corner : kCorners) {
                    for (const int bar : { 20, size.width() / 2, size.width() - 60 }) {
                        for (const char* digits : { "1", "10", "100", "1000", "10000", "100000" }) {
                            for (const char* unit : { "m", "µm", "WWWWW" }) {
                                SCOPED_TRACE(testing::Message()
                                    << size.width() << 'x' << size.height() << ' '
                                    << cornerName(corner) << " bar " << bar << ' ' << digits << ' '
                                    << unit << (sized == Style::Size::Relative ? " relative" : "")
                                    << (place == Style::LabelPlace::Above ? " above" : ""));
                                Style style;
                                style.size = sized;
                                style.label = place;
                                style.corner = corner;
                                style.color = Style::Color::Black;
                                style.background = Style::Background::WhiteBox;
                                const QString text = QString::fromUtf8(digits);
                                const QString label
                                    = " " + text + " " + QString::fromUtf8(unit) + " ";
                                QImage picture = plain.copy();
                                CanvasState state;
                                Canvas canvas(picture, state);
                                const ScaleBarLayout layout
                                    = scaleBarLayout(canvas, size, bar, label, style);
                                // The box as wide and high as the label's text.
                                static const QImage probe = createBitmap(QSize(1, 1));
                                const QFontMetrics metrics(layout.font, &probe);
                                EXPECT_EQ(layout.label.size(),
                                    QSize(metrics.horizontalAdvance(label), metrics.height()));
                                EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(layout.label))
                                    << layout.label.x() << ',' << layout.label.y() << ' '
                                    << layout.label.width() << 'x' << layout.label.height();
                                drawScaleBar(
                                    canvas, size, bar, text, QString::fromUtf8(unit), style, plain);
                                // Nothing of the box is cut off.
                                EXPECT_EQ(boundsOf(picture, white), layout.label);
                            }
                        }
                    }
                }
            }
        }
    }
}

// Every region of a picture with a styled bar is the same part of the whole
// picture: the automatic colour reads the source, not the region.
TEST(ScaleBarStyle, regionsOfAStyledBarAreThePartsOfTheWholePicture)
{
    QImage source = filledBitmap(640, 480, white);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            source.setPixelColor(x, y, QColor((x * 3) % 256, (y * 5) % 256, (x + y) % 256));
    MeasurementTable table;
    table.setRows(3);
    for (int column = 0; column < 7; ++column)
        table.setCell(
            column, 1, QStringList { kindReference, "0", "0", "640", "0", "", "64" }[column]);
    const NumberTexts numbers { QLatin1Char(',') };
    for (const Style::Corner corner : kCorners) {
        for (const int zoom : { 100, 37, 150 }) {
            SCOPED_TRACE(testing::Message() << cornerName(corner) << ' ' << zoom << " %");
            RenderInputs inputs;
            inputs.zoomPercent = zoom;
            inputs.referenceWidth = 640;
            inputs.unit = QStringLiteral("µm");
            inputs.scaleBarText = QStringLiteral("10");
            inputs.scaleBarStyle.size = Style::Size::Relative;
            inputs.scaleBarStyle.color = Style::Color::Automatic;
            inputs.scaleBarStyle.background = Style::Background::Outline;
            inputs.scaleBarStyle.corner = corner;
            inputs.scaleBarStyle.label = Style::LabelPlace::Above;
            DisplayBitmap whole;
            QImage shown;
            composeMeasuredImage(source, whole, table, numbers, inputs,
                [&shown](const QImage& picture) { shown = picture; });
            const QImage wholePicture = whole.image.copy();
            const QSize size = wholePicture.size();
            for (const QRect region :
                { QRect(QPoint(0, 0), size),
                    QRect(size.width() / 2, size.height() / 2, size.width() / 2, size.height() / 2),
                    QRect(0, size.height() - 40, size.width(), 40),
                    QRect(size.width() / 3, 0, size.width() / 3, size.height()) }) {
                DisplayBitmap part;
                composeRegion(source, part, table, numbers, inputs, region);
                const QImage window = part.window.window();
                const QRect drawn = part.window.windowRect();
                EXPECT_TRUE(samePixels(window, wholePicture.copy(drawn)))
                    << drawn.x() << ',' << drawn.y() << ' ' << drawn.width() << 'x'
                    << drawn.height();
            }
        }
    }
}

} // namespace
