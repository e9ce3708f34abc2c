// Another tool chosen while a measurement is half made ends it: areas of
// three points and more and chains with a whole segment are completed, the
// rest is dropped. And a click on a polygon's first vertex closes it.
#include "tests/app/measurementgroups.h"
#include "tests/app/measuringfixture.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QSlider>
#include <vector>

namespace {

using namespace mensorix;

using Rows = std::vector<QStringList>;

QStringList pointRow(const QString& kind, QPoint at)
{
    return { kind, QString::number(at.x()), QString::number(at.y()), QString(), QString() };
}

QStringList segmentRow(const QString& kind, QPoint from, QPoint to)
{
    return { kind, QString::number(from.x()), QString::number(from.y()), QString::number(to.x()),
        QString::number(to.y()) };
}

QRgb inverted(QRgb pixel)
{
    return pixel ^ 0x00ffffff;
}

// What the image control shows now. Its picture() would draw the table anew.
QImage shownBy(ImageControl* image)
{
    return image->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The small coins picture at 100 %, calibrated: 300 pixels are 30 µm.
class ToolSwitch : public Measuring {
protected:
    void SetUp() override
    {
        Measuring::SetUp();
        openThroughDialog(*form, testImage("real/coins.bmp"));
        measureReference({ 20, 20 }, { 320, 20 });
        confirmCalibration("30", "µm", QString());
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    void click(QPoint at)
    {
        moveTo(at);
        press(at);
    }
    void systemDoubleClick(QPoint at)
    {
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, image->mapTo(form.get(), at));
    }
    QImage shown() const { return shownBy(image); }
    void escape() { QTest::keyClick(form->windowHandle(), Qt::Key_Escape); }
    const MeasurementTable& table() const { return form->session().table; }
    // The kinds and points of the measurement rows, the open row not counted.
    Rows measurementRows() const
    {
        Rows rows;
        for (int row = 2; row < table().rows() - 1; ++row) {
            QStringList texts;
            for (int column = Kind; column <= Y2; ++column)
                texts << table().cell(column, row);
            rows.push_back(texts);
        }
        return rows;
    }
    bool halfMade() const
    {
        return form->session().tools.segmentOpen || form->session().tools.areaOpen;
    }
    QString undoText() { return withoutAccessKey(child<QAction>(*form, "Rueckgaengig1")->text()); }

    // A whole measurement with the tool, away from where the half-made ones are.
    Rows measureWith(const QString& tool)
    {
        const QPoint a(240, 160), b(330, 170), c(300, 260);
        if (tool == "strecke" || tool == "pfeil") {
            click(a);
            click(b);
            return { segmentRow(tool == "strecke" ? kindSeparateSegment : kindArrow, a, b) };
        }
        if (tool == "strecken") {
            click(a);
            click(b);
            click(c);
            press(c);
            return { segmentRow(kindConnectedSegments, a, b), segmentRow(QString(), b, c) };
        }
        if (tool == "flaechee") {
            click(a);
            click(b);
            click(c);
            click(a);
            return { pointRow(kindPolygonArea, a), pointRow(QString(), b), pointRow(QString(), c) };
        }
        if (tool == "flaecher") {
            moveTo(a);
            QTest::mousePress(image, Qt::LeftButton, {}, a);
            QTest::mouseMove(image, b);
            QTest::mouseMove(image, c);
            QTest::mouseRelease(image, Qt::LeftButton, {}, c);
            return { pointRow(kindRoundArea, a), pointRow(QString(), b), pointRow(QString(), c) };
        }
        if (tool == "winkel") {
            click(a);
            click(b);
            click(c);
            return { segmentRow(kindAngle, a, b), segmentRow(QString(), b, c) };
        }
        click(a);
        auto* dialog = form->findChild<QDialog*>("Form3");
        dialog->findChild<QPlainTextEdit*>("RichEdit1")->setPlainText("Probe");
        QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        return { { kindText, QString::number(a.x()), QString::number(a.y() - 4), "Probe", "" } };
    }
};

const QPoint A(100, 100), B(180, 100), C(180, 180);
// Where the pointer rests while a measurement is half made by clicks.
const QPoint pointer(100, 200);
// Inside the triangle A B C, away from its area's label.
const QPoint insideABC(170, 110);

struct HalfMade {
    const char* name;
    const char* tool;
    // Clicks; for an outline the press and the points traced with the button held.
    std::vector<QPoint> points;
    // The rows that stay; none when the measurement is dropped.
    Rows kept;
};

const HalfMade halfMadeKinds[] = {
    { "segment", "strecke", { A }, {} },
    { "arrow", "pfeil", { A }, {} },
    { "chain's first point", "strecken", { A }, {} },
    { "chain of two segments", "strecken", { A, B, C },
        { segmentRow(kindConnectedSegments, A, B), segmentRow(QString(), B, C) } },
    { "polygon of two vertices", "flaechee", { A, B }, {} },
    { "polygon of three vertices", "flaechee", { A, B, C },
        { pointRow(kindPolygonArea, A), pointRow(QString(), B), pointRow(QString(), C) } },
    { "angle's first arm", "winkel", { A }, {} },
    { "angle's second arm", "winkel", { A, B }, {} },
    { "outline of two points", "flaecher", { A, B }, {} },
    { "outline of three points", "flaecher", { A, B, C },
        { pointRow(kindRoundArea, A), pointRow(QString(), B), pointRow(QString(), C) } },
};

const char* const allTools[]
    = { "strecke", "strecken", "flaechee", "flaecher", "winkel", "texteinfuegen", "pfeil" };

TEST_F(ToolSwitch, AnotherToolEndsEveryHalfMadeMeasurementAndTheNextOneStartsAfresh)
{
    Rows expected;
    int cases = 0;
    for (const HalfMade& half : halfMadeKinds) {
        for (const char* next : allTools) {
            if (qstrcmp(next, half.tool) == 0)
                continue;
            ++cases;
            SCOPED_TRACE(std::string(half.name) + " then " + next);
            useTool(half.tool);
            const QImage before = shown();
            const QString undoBefore = undoText();

            const bool traced = qstrcmp(half.tool, "flaecher") == 0;
            // The rubber band from the last point to the pointer, or the
            // first traced line, shows inverted.
            QPoint probe;
            if (traced) {
                moveTo(A);
                QTest::mousePress(image, Qt::LeftButton, {}, A);
                for (size_t i = 1; i < half.points.size(); ++i)
                    QTest::mouseMove(image, half.points[i]);
                probe = (A + B) / 2;
            } else {
                for (QPoint at : half.points)
                    click(at);
                moveTo(pointer);
                probe = (half.points.back() + pointer) / 2;
            }
            ASSERT_TRUE(halfMade());
            ASSERT_EQ(shown().pixel(probe), inverted(before.pixel(probe)));

            useTool(next);
            if (traced)
                QTest::mouseRelease(image, Qt::LeftButton, {}, half.points.back());

            ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            EXPECT_FALSE(halfMade());
            expected.insert(expected.end(), half.kept.begin(), half.kept.end());
            EXPECT_EQ(measurementRows(), expected);
            EXPECT_EQ(groupFault(table()), "");
            // Drawn at once: what is dropped is gone; a completed area is
            // filled, and no rubber band is left beside it.
            const QImage after = shown();
            if (half.kept.empty()) {
                EXPECT_EQ(after, before);
                EXPECT_EQ(undoText(), undoBefore);
            } else {
                EXPECT_EQ(undoText(), "Rückgängig: " + half.kept.front()[Kind]);
                if (isAreaKind(half.kept.front()[Kind]))
                    EXPECT_EQ(after.pixel(insideABC), inverted(before.pixel(insideABC)));
                if (!traced)
                    EXPECT_EQ(after.pixel(probe), before.pixel(probe));
            }

            // Escape finds nothing left to drop.
            const quint64 revision = table().revision();
            escape();
            EXPECT_EQ(table().revision(), revision);
            EXPECT_EQ(shown(), after);

            // The next tool's measurement is a group of its own.
            const Rows made = measureWith(QString::fromUtf8(next));
            ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            expected.insert(expected.end(), made.begin(), made.end());
            EXPECT_EQ(measurementRows(), expected);
            EXPECT_EQ(groupFault(table()), "");
            EXPECT_FALSE(halfMade());
            if (HasFailure())
                return;
        }
    }
    EXPECT_EQ(cases, 60);
}

TEST_F(ToolSwitch, PolygonOfThreeClicksThenTheSegmentToolAndAClickStartsASegment)
{
    useTool("flaechee");
    for (QPoint at : { A, B, C })
        click(at);
    useTool("strecke");
    click({ 300, 250 });
    EXPECT_EQ(measurementRows(),
        (Rows { pointRow(kindPolygonArea, A), pointRow(QString(), B), pointRow(QString(), C) }));
    EXPECT_EQ(table().cell(Distance, 2), "3200");
    EXPECT_EQ(table().cell(RealLength, 2), "32");
    EXPECT_EQ(table().cell(X1, 5), "300");

    // Escape drops the segment's start only.
    const QImage withPolygon = shown();
    escape();
    EXPECT_EQ(measurementRows(),
        (Rows { pointRow(kindPolygonArea, A), pointRow(QString(), B), pointRow(QString(), C) }));
    EXPECT_EQ(table().cell(Distance, 2), "3200");
    EXPECT_EQ(shown().pixel(insideABC), withPolygon.pixel(insideABC));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// The reference, measured by the first two presses whatever the tool, loses
// its first point to another tool and is measured afresh.
TEST_F(Measuring, AnotherToolDropsTheReferencesFirstPoint)
{
    const QRect around(40, 90, 420, 20);
    const QImage before = shownBy(image);
    moveTo({ 50, 100 });
    press({ 50, 100 });
    moveTo({ 450, 100 });
    ASSERT_EQ(shownBy(image).pixel(250, 100), inverted(before.pixel(250, 100)));

    useTool("flaechee");

    EXPECT_EQ(cell(X1, 1), "");
    EXPECT_FALSE(form->session().tools.segmentOpen);
    EXPECT_EQ(shownBy(image).copy(around), before.copy(around));
    measureReference({ 50, 100 }, { 950, 100 });
    confirmCalibration("90", "µm", QString());
    EXPECT_EQ(cell(X1, 1), "50");
    EXPECT_EQ(cell(X2, 1), "950");
    EXPECT_EQ(cell(RealLength, 1), "90");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(ToolSwitch, ClickWithinSixPixelsOfTheFirstVertexClosesThePolygon)
{
    struct Case {
        int zoom;
        QPoint offset; // from the first vertex, in pixels on screen
        bool closes;
    };
    const Case cases[] = {
        { 100, { 0, 0 }, true },
        { 100, { 6, 0 }, true },
        { 100, { -4, 4 }, true },
        { 100, { 0, -6 }, true },
        { 100, { 7, 0 }, false },
        { 100, { 5, -4 }, false },
        { 200, { 6, 0 }, true },
        { 200, { 0, 7 }, false },
    };
    auto* zoom = child<QSlider>(*form, "track");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.zoom) + " % at " + std::to_string(c.offset.x()) + ", "
            + std::to_string(c.offset.y()));
        zoom->setValue(c.zoom);
        const int scale = c.zoom / 100;
        // The pointer comes from elsewhere: a press where the last polygon
        // closed, with no move between, would be the second of a double click.
        moveTo(pointer * scale);
        const QImage before = shown();
        const Rows earlier = measurementRows();
        useTool("flaechee");
        for (QPoint at : { A, B, C })
            click(at * scale);

        click(A * scale + c.offset);

        EXPECT_EQ(halfMade(), !c.closes);
        Rows rows = earlier;
        for (const QStringList& row :
            { pointRow(kindPolygonArea, A), pointRow(QString(), B), pointRow(QString(), C) })
            rows.push_back(row);
        const QPoint inside = insideABC * scale;
        if (c.closes) {
            // As at a double click: no vertex more, and the area is drawn at once.
            EXPECT_EQ(measurementRows(), rows);
            EXPECT_EQ(groupFault(table()), "");
            EXPECT_EQ(table().cell(Distance, int(earlier.size()) + 2), "3200");
            EXPECT_EQ(shown().pixel(inside), inverted(before.pixel(inside)));
            EXPECT_EQ(undoText(), "Rückgängig: Eckige Fläche");
        } else {
            // A fourth vertex; nothing is drawn until the polygon ends.
            EXPECT_EQ(table().rows(), int(rows.size()) + 3);
            EXPECT_EQ(table().cell(Kind, table().rows() - 1), "");
            EXPECT_FALSE(table().cell(X1, table().rows() - 1).isEmpty());
            EXPECT_EQ(shown().pixel(inside), before.pixel(inside));
            escape();
            EXPECT_EQ(measurementRows(), earlier);
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(ToolSwitch, DoubleClickOnTheFirstVertexClosesThePolygonAndStartsNoOther)
{
    useTool("flaechee");
    for (QPoint at : { A, B, C })
        click(at);
    moveTo(A);
    systemDoubleClick(A);

    EXPECT_FALSE(halfMade());
    EXPECT_EQ(measurementRows(),
        (Rows { pointRow(kindPolygonArea, A), pointRow(QString(), B), pointRow(QString(), C) }));
    EXPECT_EQ(groupFault(table()), "");
    // The next click starts a polygon of its own.
    click({ 250, 250 });
    EXPECT_EQ(table().cell(Kind, 5), kindPolygonArea);
    EXPECT_EQ(table().cell(X1, 5), "250");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

} // namespace
