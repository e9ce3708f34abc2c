#include "tests/app/measurementgroups.h"
#include "tests/app/measuringfixture.h"

#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <random>
#include <vector>

namespace {

using Rows = std::vector<QStringList>;

QString number(int value)
{
    return QString::number(value);
}

// Measurements of every kind at random places, as a user makes them with
// clicks and drags. The points lie on a coarse grid, so that vertices often
// share an x or a y with the point before them or with the measurement above.
// Now and then the user picks another tool part way through a measurement.
class RandomMeasurements : public Measuring {
protected:
    void SetUp() override
    {
        Measuring::SetUp();
        // A small picture: each redraw copies the whole of it.
        openThroughDialog(*form, testImage("real/coins.bmp"));
        ASSERT_EQ(form->session().renderer.wholePicture().width(), 384);
        measureReference({ 20, 20 }, { 320, 20 });
        confirmCalibration("30", "µm", QString());
    }

    QPoint randomPoint()
    {
        return { 100 + 12 * int(random() % 17), 100 + 12 * int(random() % 15) };
    }
    // A point other than the one before it: pressing there twice would end.
    std::vector<QPoint> randomPath(int count)
    {
        std::vector<QPoint> path { randomPoint() };
        while (int(path.size()) < count) {
            const QPoint next = randomPoint();
            if (next != path.back())
                path.push_back(next);
        }
        return path;
    }
    bool coin() { return random() % 2 == 0; }
    // One measurement in four is broken off by another tool.
    bool brokenOff() { return random() % 4 == 0; }
    // How many of count points are placed before the switch: at least one.
    int placedBeforeSwitch(int count) { return 1 + int(random() % count); }
    // A polygon's vertex on its first vertex would close it.
    std::vector<QPoint> polygonPath(int count)
    {
        std::vector<QPoint> path { randomPoint() };
        while (int(path.size()) < count) {
            const QPoint next = randomPoint();
            if (next != path.back() && (path.size() < 3 || next != path.front()))
                path.push_back(next);
        }
        return path;
    }

    // Picks a tool other than the one in use: the switch ends the measurement
    // being made.
    void switchTool(const char* from)
    {
        static const char* const tools[]
            = { "strecke", "strecken", "flaechee", "flaecher", "winkel", "texteinfuegen", "pfeil" };
        const char* next = from;
        while (qstrcmp(next, from) == 0)
            next = tools[random() % std::size(tools)];
        useTool(next);
        ++switches;
    }
    // The rubber band follows the pointer elsewhere before the switch.
    void moveAway() { moveTo(randomPoint()); }

    void click(QPoint at)
    {
        moveTo(at);
        press(at);
    }
    void drag(QPoint from, QPoint to)
    {
        moveTo(from);
        QTest::mousePress(image, Qt::LeftButton, {}, from);
        QTest::mouseMove(image, to);
        QTest::mouseRelease(image, Qt::LeftButton, {}, to);
        // The moves with the button held leave the cursor where the press was;
        // a move back there would be lost. The pointer is where the drag ended.
        moveTo(to);
    }
    // The first segment by two clicks or by one drag.
    void firstSegment(QPoint from, QPoint to)
    {
        if (coin()) {
            drag(from, to);
        } else {
            click(from);
            click(to);
        }
    }
    static QStringList segmentRow(const QString& kind, QPoint from, QPoint to)
    {
        return { kind, number(from.x()), number(from.y()), number(to.x()), number(to.y()) };
    }
    static QStringList pointRow(const QString& kind, QPoint at)
    {
        return { kind, number(at.x()), number(at.y()), QString(), QString() };
    }

    Rows separate(const char* tool, const QString& kind)
    {
        useTool(tool);
        const std::vector<QPoint> ends = randomPath(2);
        if (brokenOff()) {
            click(ends[0]);
            moveAway();
            switchTool(tool);
            return {};
        }
        firstSegment(ends[0], ends[1]);
        return { segmentRow(kind, ends[0], ends[1]) };
    }
    Rows chain()
    {
        useTool("strecken");
        std::vector<QPoint> points = randomPath(2 + int(random() % 3));
        const bool broken = brokenOff();
        // A chain broken off keeps the segments it has.
        if (broken)
            points.resize(placedBeforeSwitch(int(points.size())));
        if (points.size() == 1)
            click(points[0]);
        else
            firstSegment(points[0], points[1]);
        for (size_t i = 2; i < points.size(); ++i)
            click(points[i]);
        if (broken) {
            moveAway();
            switchTool("strecken");
        } else {
            press(points.back()); // the second click of the double click
        }
        Rows rows;
        for (size_t i = 1; i < points.size(); ++i)
            rows.push_back(segmentRow(
                i == 1 ? mensorix::kindConnectedSegments : QString(), points[i - 1], points[i]));
        return rows;
    }
    Rows polygon()
    {
        useTool("flaechee");
        const int first = openRow();
        std::vector<QPoint> vertices = polygonPath(3 + int(random() % 4));
        const bool broken = brokenOff();
        if (broken)
            vertices.resize(placedBeforeSwitch(int(vertices.size())));
        for (QPoint vertex : vertices)
            click(vertex);
        if (broken) {
            moveAway();
            switchTool("flaechee");
            // Fewer than three vertices are dropped.
            if (vertices.size() < 3)
                return {};
        } else if (coin()) {
            press(vertices.back());
        } else {
            // A click on the first vertex closes it; the pointer goes on elsewhere.
            click(vertices.front());
            moveTo(vertices[1]);
        }
        Rows rows;
        for (size_t i = 0; i < vertices.size(); ++i)
            rows.push_back(pointRow(i == 0 ? mensorix::kindPolygonArea : QString(), vertices[i]));
        areas.push_back({ first, vertices });
        return rows;
    }
    Rows outline()
    {
        useTool("flaecher");
        const int first = openRow();
        // Fewer than three points would be no area.
        std::vector<QPoint> points = randomPath(3 + int(random() % 5));
        const bool broken = brokenOff();
        if (broken)
            points.resize(placedBeforeSwitch(int(points.size())));
        moveTo(points[0]);
        QTest::mousePress(image, Qt::LeftButton, {}, points[0]);
        for (size_t i = 1; i < points.size(); ++i)
            QTest::mouseMove(image, points[i]);
        // The tool changes while the button is still held.
        if (broken)
            switchTool("flaecher");
        QTest::mouseRelease(image, Qt::LeftButton, {}, points.back());
        if (points.size() < 3)
            return {};
        Rows rows;
        for (size_t i = 0; i < points.size(); ++i)
            rows.push_back(pointRow(i == 0 ? mensorix::kindRoundArea : QString(), points[i]));
        areas.push_back({ first, points });
        return rows;
    }
    Rows angle()
    {
        useTool("winkel");
        const std::vector<QPoint> points = randomPath(3);
        // One arm or two: either way the angle is dropped.
        if (brokenOff()) {
            if (coin())
                click(points[0]);
            else
                firstSegment(points[0], points[1]);
            moveAway();
            switchTool("winkel");
            return {};
        }
        firstSegment(points[0], points[1]);
        click(points[2]);
        return { segmentRow(mensorix::kindAngle, points[0], points[1]),
            segmentRow(QString(), points[1], points[2]) };
    }
    Rows text()
    {
        useTool("texteinfuegen");
        const QPoint at = randomPoint();
        click(at);
        auto* dialog = form->findChild<QDialog*>("Form3");
        const QString label = QStringLiteral("Zelle %1").arg(random() % 1000);
        dialog->findChild<QPlainTextEdit*>("RichEdit1")->setPlainText(label);
        QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        return { { mensorix::kindText, number(at.x()), number(at.y() - 4), label, QString() } };
    }

    Rows countPoint()
    {
        useTool("zaehlen");
        const QPoint at = randomPoint();
        click(at);
        return { { mensorix::kindCountPoint, number(at.x()), number(at.y()), QString(),
            QString() } };
    }

    // One measurement of a random kind at random places.
    Rows randomMeasurement()
    {
        switch (random() % 8) {
        case 0:
            return separate("strecke", mensorix::kindSeparateSegment);
        case 1:
            return separate("pfeil", mensorix::kindArrow);
        case 2:
            return chain();
        case 3:
            return polygon();
        case 4:
            return outline();
        case 5:
            return angle();
        case 6:
            return countPoint();
        default:
            return text();
        }
    }

    int openRow() const { return form->session().table.rows() - 1; }

    struct Area {
        int firstRow;
        std::vector<QPoint> vertices;
    };

    std::mt19937 random { 20261216 };
    std::vector<Area> areas;
    int switches = 0;
};

TEST_F(RandomMeasurements, ThousandMeasurementsOfEveryKindKeepEveryGroupIntact)
{
    const mensorix::MeasurementTable& table = form->session().table;
    const mensorix::ToolState& tools = form->session().tools;
    Rows expected;
    for (int measurement = 0; measurement < 1000; ++measurement) {
        const int switchesBefore = switches;
        const Rows made = randomMeasurement();
        expected.insert(expected.end(), made.begin(), made.end());
        ASSERT_TRUE(messages.isEmpty())
            << "measurement " << measurement << ": " << messages.join('\n').toStdString();
        ASSERT_EQ(openRow(), int(expected.size()) + 2) << "measurement " << measurement;
        if (switches == switchesBefore)
            continue;
        // Broken off: nothing is left open, the groups are whole, and Escape
        // finds nothing to discard.
        ASSERT_FALSE(tools.segmentOpen || tools.areaOpen) << "measurement " << measurement;
        ASSERT_EQ(groupFault(table), "") << "measurement " << measurement;
        if (coin()) {
            const quint64 revision = table.revision();
            QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
            ASSERT_EQ(table.revision(), revision) << "measurement " << measurement;
        }
    }
    // About one in four of the measurements that can be half made.
    EXPECT_GT(switches, 150);

    EXPECT_EQ(groupFault(table), "");
    for (int row = 2; row < table.rows() - 1; ++row) {
        QStringList actual;
        for (int column = 0; column <= mensorix::Y2; ++column)
            actual << table.cell(column, row);
        ASSERT_EQ(actual, expected[row - 2]) << "row " << row;
    }
    for (int column = 0; column < mensorix::MeasurementTable::ColumnCount; ++column)
        EXPECT_EQ(table.cell(column, table.rows() - 1), "") << column;
    for (const Area& area : areas) {
        EXPECT_EQ(table.cell(mensorix::Distance, area.firstRow), areaText(area.vertices))
            << "row " << area.firstRow;
        EXPECT_FALSE(table.cell(mensorix::RealLength, area.firstRow).isEmpty());
    }
}

// Whatever the zoom and the scroll position, the control shows the very
// pixels of the whole picture at that place: scrolled-in parts fit the rest.
TEST_F(RandomMeasurements, ShownPartsAtAnyZoomAndScrollPositionAreThoseOfTheWholePicture)
{
    for (int measurement = 0; measurement < 40; ++measurement)
        randomMeasurement();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    form->resize(700, 600);
    auto* track = child<QSlider>(*form, "track");
    auto* scroller = child<QScrollArea>(*form, "scroller");
    const int zooms[] = { 500, 37, 250, 100, 463, 1, 180 };
    for (int zoom : zooms) {
        track->setValue(zoom);
        const QImage whole = image->picture();
        ASSERT_EQ(whole.width(), mensorix::displaySize(QSize(384, 303), zoom).width()) << zoom;
        // The control now holds the whole picture; drawn anew it holds only
        // the view, and what scrolls into view is drawn as it comes.
        form->bmpaktualisieren();
        QCoreApplication::processEvents();
        QScrollBar* horizontal = scroller->horizontalScrollBar();
        QScrollBar* vertical = scroller->verticalScrollBar();
        for (int step = 0; step < 9; ++step) {
            if (step % 3 == 0) {
                horizontal->setValue(int(random() % (horizontal->maximum() + 1)));
                vertical->setValue(int(random() % (vertical->maximum() + 1)));
            } else {
                // Arrow and page steps, often both ways at once.
                const QAbstractSlider::SliderAction actions[]
                    = { QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
                          QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderPageStepSub };
                horizontal->triggerAction(actions[random() % 4]);
                vertical->triggerAction(actions[random() % 4]);
            }
            QCoreApplication::processEvents();
            const QRect visible = image->visibleArea();
            ASSERT_FALSE(visible.isEmpty());
            const QImage shown
                = image->grab(visible).toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(shown, whole.copy(visible).convertToFormat(QImage::Format_RGB32))
                << "zoom " << zoom << " at " << visible.x() << ", " << visible.y();
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

} // namespace
