// The wand and the edge-following scissors in the window, with real mouse and
// key events: Shift and Alt, undo and redo, the scissors' live outline by its
// pixels, closing and Escape, and the options bar.
#include "files/textfile.h"
#include "files/tracingoptionsfile.h"
#include "render/transientdrawing.h"
#include "tests/app/tracingfixture.h"
#include "tracing/edgepath.h"

#include <QSet>
#include <QSlider>

namespace {

using namespace mensorix;

QSet<QPoint> pointSet(const QPolygon& outline)
{
    return QSet<QPoint>(outline.cbegin(), outline.cend());
}

QSet<QPoint> corners(QRect r)
{
    return { r.topLeft(), QPoint(r.right() + 1, r.top()), QPoint(r.right() + 1, r.bottom() + 1),
        QPoint(r.left(), r.bottom() + 1) };
}

// Dark squares on white, 200 x 150: a and b side by side in greys 40 apart,
// c crossed by the strip d 20 lighter, and e alone.
const QRect kA(20, 20, 20, 20);
const QRect kB(40, 20, 20, 20);
const QRect kC(20, 70, 60, 60);
const QRect kD(40, 70, 20, 60);
const QRect kE(150, 100, 20, 20);

class WandWindow : public TracingWindow {
protected:
    void zoom(int percent) { child<QSlider>(*form, "track")->setValue(percent); }

    void SetUp() override
    {
        TracingWindow::SetUp();
        QImage picture(200, 150, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (const auto& [r, grey] : { std::pair { kA, 40 }, std::pair { kB, 80 },
                 std::pair { kC, 40 }, std::pair { kD, 60 }, std::pair { kE, 40 } })
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    picture.setPixel(x, y, qRgb(grey, grey, grey));
        ASSERT_TRUE(picture.save(path("squares.png")));
        openPicture(path("squares.png"));
        useTool("zauberstab");
    }
};

TEST_F(WandWindow, AClickMeasuresTheObjectShiftAddsAltTakesAwayEachOneUndoStep)
{
    click({ 25, 25 });
    ASSERT_EQ(areas().size(), 1u);
    EXPECT_EQ(pointSet(areas()[0]), corners(kA));
    EXPECT_EQ(cell(Distance, 2), "400") << "the area in pixels";

    // Shift on the square beside it: one outline round both.
    click({ 45, 25 }, Qt::ShiftModifier);
    ASSERT_EQ(areas().size(), 1u);
    EXPECT_EQ(pointSet(areas()[0]), corners(kA.united(kB)));
    // Shift on one apart from it: measured on its own.
    click({ 155, 105 }, Qt::ShiftModifier);
    ASSERT_EQ(areas().size(), 2u);
    EXPECT_EQ(pointSet(areas()[1]), corners(kE));

    // c with its strip, then the strip alone cuts it in two.
    setTolerance(25);
    click({ 25, 100 });
    ASSERT_EQ(areas().size(), 3u);
    EXPECT_EQ(pointSet(areas()[2]), corners(kC));
    setTolerance(0);
    click({ 50, 100 }, Qt::AltModifier);
    ASSERT_EQ(areas().size(), 4u);
    EXPECT_EQ(pointSet(areas()[2]), corners(QRect(20, 70, 20, 60)));
    EXPECT_EQ(pointSet(areas()[3]), corners(QRect(60, 70, 20, 60)));
    // Alt on an object apart from the piece traced last changes nothing.
    const std::vector<QPolygon> before = areas();
    click({ 155, 105 }, Qt::AltModifier);
    EXPECT_EQ(areas(), before);

    undo();
    ASSERT_EQ(areas().size(), 3u);
    EXPECT_EQ(pointSet(areas()[2]), corners(kC));
    redo();
    EXPECT_EQ(areas(), before);
    undo();
    undo();
    ASSERT_EQ(areas().size(), 2u);
    undo();
    undo();
    ASSERT_EQ(areas().size(), 1u);
    EXPECT_EQ(pointSet(areas()[0]), corners(kA));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(WandWindow, TheKeyChoosesItAndADoubleClickMeasuresOnce)
{
    useTool("strecke");
    EXPECT_FALSE(child<QWidget>(*form, "zauberstableiste")->isVisible());
    shortcut(Qt::Key_W);
    EXPECT_TRUE(child<QToolButton>(*form, "zauberstab")->isChecked());
    EXPECT_TRUE(child<QWidget>(*form, "zauberstableiste")->isVisible());
    doubleClick({ 25, 25 });
    EXPECT_EQ(areas().size(), 1u);
}

TEST_F(WandWindow, AtAnyZoomAClickTracesThePictureObjectUnderThePointer)
{
    zoom(200);
    click({ 51, 51 }); // picture pixel 25, 25
    zoom(50);
    click({ 78, 53 }); // picture pixel 156, 106
    const std::vector<QPolygon> traced = areas();
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(pointSet(traced[0]), corners(kA));
    EXPECT_EQ(pointSet(traced[1]), corners(kE));
}

TEST_F(WandWindow, TheToleranceJoinsNearGreys)
{
    setTolerance(45);
    click({ 25, 25 });
    ASSERT_EQ(areas().size(), 1u);
    // 40 and 80 lie within 45 of each other, white not.
    EXPECT_EQ(pointSet(areas()[0]), corners(kA.united(kB)));
}

TEST_F(WandWindow, SmoothingGivesVerticesOnePixelApart)
{
    child<QCheckBox>(*form, "konturglaetten")->setChecked(true);
    click({ 25, 25 });
    ASSERT_EQ(areas().size(), 1u);
    const QPolygon outline = areas()[0];
    EXPECT_GE(outline.size(), 70);
    for (int i = 0; i < outline.size(); ++i) {
        const QPoint step = outline[(i + 1) % outline.size()] - outline[i];
        EXPECT_LE(std::max(std::abs(step.x()), std::abs(step.y())), 1) << i;
    }
}

// The options are kept in their own file and come back with the next window.
TEST_F(WandWindow, TheOptionsAreKeptBesideTheSettings)
{
    setTolerance(12.5);
    setMode(1);
    child<QCheckBox>(*form, "konturglaetten")->setChecked(true);
    EXPECT_EQ(readFileBytes(path(kTracingOptionsFileName)),
        QByteArray("Toleranz=12.5\nModus=8er-Nachbarschaft\nGlaetten=an\n"));
    form.reset();
    form = makeWindow();
    EXPECT_EQ(form->session().tracing.tolerance, 12.5);
    EXPECT_EQ(form->session().tracing.mode, WandMode::EightConnected);
    EXPECT_TRUE(form->session().tracing.smooth);
    EXPECT_EQ(child<QDoubleSpinBox>(*form, "toleranz")->value(), 12.5);
    EXPECT_EQ(child<QComboBox>(*form, "zauberstabmodus")->currentIndex(), 1);
}

// The tolerance counts in the picture's samples: up to 255 on 8-bit and
// colour pictures, up to 65535 on 16-bit ones. A tolerance chosen on a 16-bit
// picture acts as 255 on an 8-bit one and comes back with the next 16-bit one.
TEST_F(WandWindow, TheToleranceReachesAsFarAsThePicturesSamples)
{
    auto* tolerance = child<QDoubleSpinBox>(*form, "toleranz");
    EXPECT_EQ(tolerance->maximum(), 255);
    openPicture(testImage("real/cell_ihc_16bit.tif"));
    EXPECT_EQ(tolerance->maximum(), 65535);
    setTolerance(3000);
    openPicture(path("squares.png"));
    EXPECT_EQ(tolerance->maximum(), 255);
    EXPECT_EQ(tolerance->value(), 255);
    EXPECT_EQ(form->session().tracing.tolerance, 3000) << "nothing the user chose is lost";
    openPicture(testImage("real/cell_ihc_16bit.tif"));
    EXPECT_EQ(tolerance->value(), 3000);
}

// A dark square on white, 160 x 120, whose edges the scissors follow.
const QRect kSquare(40, 30, 60, 50);

class ScissorsWindow : public TracingWindow {
protected:
    void SetUp() override
    {
        TracingWindow::SetUp();
        picture = QImage(160, 120, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int y = kSquare.top(); y <= kSquare.bottom(); ++y)
            for (int x = kSquare.left(); x <= kSquare.right(); ++x)
                picture.setPixel(x, y, qRgb(30, 30, 30));
        ASSERT_TRUE(picture.save(path("square.png")));
        openPicture(path("square.png"));
        useTool("kantenschere");
        plain = image->picture();
        ASSERT_EQ(plain.size(), picture.size());
    }

    // The pixels the shown picture has inverted against the plain one.
    QSet<QPoint> inverted()
    {
        const QImage shown = image->picture();
        QSet<QPoint> found;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != plain.pixel(x, y)) {
                    EXPECT_EQ(shown.pixel(x, y) & 0xffffff, ~plain.pixel(x, y) & 0xffffff);
                    found.insert({ x, y });
                }
        return found;
    }

    // Whether the shown picture is what a redraw shows: no live outline left.
    bool shownAsRedrawn()
    {
        const QImage shown = image->picture();
        form->bmpaktualisieren();
        return image->picture() == shown;
    }

    QImage picture;
    QImage plain;
};

TEST_F(ScissorsWindow, TheLiveOutlineFollowsTheEdgeAndEscapeGivesItUp)
{
    const QPoint start(kSquare.left(), kSquare.top() + 10);
    click(start);
    const QPoint pointer(kSquare.left() + 30, kSquare.top());
    moveTo(pointer);
    // Every pixel of the path but the pointer's is inverted, and nothing else.
    QPolygon path = edgePath(picture, start, pointer);
    ASSERT_GE(path.size(), 30);
    path.removeLast();
    EXPECT_EQ(inverted(), pointSet(path));
    // Along the edge: no pixel of the path lies more than one pixel from the square.
    for (const QPoint& p : path)
        EXPECT_TRUE(kSquare.adjusted(-1, -1, 1, 1).contains(p)) << p.x() << "," << p.y();

    shortcut(Qt::Key_Escape);
    EXPECT_TRUE(inverted().isEmpty());
    EXPECT_TRUE(areas().empty());
    EXPECT_FALSE(child<QAction>(*form, "Rueckgaengig1")->isEnabled());
    // A move after it draws nothing.
    moveTo({ 120, 100 });
    EXPECT_TRUE(inverted().isEmpty());
}

TEST_F(ScissorsWindow, AtTwiceTheSizeTheLiveOutlineIsOneChainOfPixels)
{
    child<QSlider>(*form, "track")->setValue(200);
    plain = image->picture();
    const QPoint start(2 * kSquare.left(), 2 * (kSquare.top() + 10));
    click(start);
    moveTo({ 2 * (kSquare.left() + 30), 2 * kSquare.top() });
    const QSet<QPoint> shown = inverted();
    ASSERT_GE(shown.size(), 60);
    // Every pixel reached from the start through inverted 8-neighbours.
    QSet<QPoint> reached;
    std::vector<QPoint> open;
    for (const QPoint& p : shown)
        if (std::abs(p.x() - start.x()) <= 1 && std::abs(p.y() - start.y()) <= 1)
            open.push_back(p);
    while (!open.empty()) {
        const QPoint p = open.back();
        open.pop_back();
        if (reached.contains(p))
            continue;
        reached.insert(p);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (shown.contains(p + QPoint(dx, dy)))
                    open.push_back(p + QPoint(dx, dy));
    }
    EXPECT_EQ(reached, shown);
}

TEST_F(ScissorsWindow, ADoubleClickClosesAlongTheEdgesAsOneUndoStep)
{
    const QPoint first(kSquare.left(), kSquare.top() + 25);
    click(first);
    moveTo({ kSquare.left() + 30, kSquare.top() });
    click({ kSquare.left() + 30, kSquare.top() });
    // The fixed part stays drawn while the next one follows the pointer.
    moveTo({ kSquare.right(), kSquare.top() + 25 });
    EXPECT_GE(inverted().size(), 60);
    click({ kSquare.right(), kSquare.top() + 25 });
    doubleClick({ kSquare.left() + 30, kSquare.bottom() });

    ASSERT_EQ(areas().size(), 1u) << messages.join('\n').toStdString();
    const QPolygon outline = areas()[0];
    EXPECT_GE(outline.size(), 4);
    for (const QPoint& p : outline)
        EXPECT_TRUE(kSquare.adjusted(-1, -1, 1, 1).contains(p)) << p.x() << "," << p.y();
    // The area is about the square's.
    const double area = cell(Distance, 2).replace(u',', u'.').toDouble();
    EXPECT_NEAR(area, kSquare.width() * kSquare.height(), 0.1 * kSquare.width() * kSquare.height());
    EXPECT_TRUE(shownAsRedrawn()) << "the live outline went with the redraw";

    undo();
    EXPECT_TRUE(areas().empty());
    redo();
    ASSERT_EQ(areas().size(), 1u);
    EXPECT_EQ(areas()[0], outline);
}

TEST_F(ScissorsWindow, AClickOnTheStartClosesTheOutline)
{
    useTool("strecke");
    shortcut(Qt::Key_E);
    ASSERT_TRUE(child<QToolButton>(*form, "kantenschere")->isChecked());
    // The scissors have no tolerance or mode.
    EXPECT_FALSE(child<QDoubleSpinBox>(*form, "toleranz")->isVisible());
    EXPECT_TRUE(child<QCheckBox>(*form, "konturglaetten")->isVisible());
    const QPoint start(kSquare.left(), kSquare.top() + 25);
    click(start);
    for (const QPoint at :
        { QPoint(kSquare.left() + 30, kSquare.top()), QPoint(kSquare.right(), kSquare.top() + 25),
            QPoint(kSquare.left() + 30, kSquare.bottom()) }) {
        moveTo(at);
        click(at);
    }
    EXPECT_TRUE(areas().empty());
    click(start + QPoint(2, 1));
    ASSERT_EQ(areas().size(), 1u);
    EXPECT_TRUE(shownAsRedrawn());
}

} // namespace
