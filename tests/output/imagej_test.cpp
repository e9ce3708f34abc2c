// The ROI sets as ImageJ itself reads them: the installed ImageJ opens each set
// under a virtual display, measures every selection with the same scale, and
// the values must be the table's.
#include "files/textfile.h"
#include "model/measurementkind.h"
#include "model/numbertext.h"
#include "output/interchange.h"
#include "output/measurementshapes.h"
#include "randomtables.h"
#include "session/session.h"
#include "support/imagejmacro.h"
#include "support/testfiles.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

// A reference of 400 table pixels for 100 µm; table pixels are the picture's.
constexpr int kImageWidth = 1000;

// Whole lengths, so that the table's hundredths are exact: Pythagorean
// triples in every direction.
QPoint pythagorean(QRandomGenerator& random)
{
    static const QPoint triples[] = { { 3, 4 }, { 5, 12 }, { 8, 15 }, { 7, 24 }, { 20, 21 } };
    QPoint step = triples[random.bounded(5)] * (1 + int(random.bounded(6)));
    if (random.bounded(2))
        step = QPoint(step.y(), step.x());
    return QPoint(
        random.bounded(2) ? step.x() : -step.x(), random.bounded(2) ? step.y() : -step.y());
}

// An outline of axis-parallel edges on even coordinates, which ImageJ's pixel
// count measures exactly, as bars standing on a base line.
std::vector<QPoint> bars(QRandomGenerator& random)
{
    const QPoint origin(100 + 2 * int(random.bounded(100)), 300 + 2 * int(random.bounded(50)));
    std::vector<QPoint> outline { origin };
    int x = origin.x();
    const int count = 1 + int(random.bounded(5));
    for (int i = 0; i < count; ++i) {
        const int height = 2 + 2 * int(random.bounded(40));
        outline.push_back({ x, origin.y() - height });
        x += 2 + 2 * int(random.bounded(20));
        outline.push_back({ x, origin.y() - height });
    }
    outline.push_back({ x, origin.y() });
    return outline;
}

void addMeasurement(RandomTable& table, const QString& kind, int index)
{
    QRandomGenerator& random = table.random();
    const QPoint start(100 + int(random.bounded(300)), 100 + int(random.bounded(300)));
    if (kind == kindSeparateSegment || kind == kindArrow) {
        table.segment(kind, start, start + pythagorean(random));
    } else if (kind == kindConnectedSegments) {
        std::vector<QPoint> points { start };
        for (int i = 0, n = 1 + int(random.bounded(4)); i < n; ++i)
            points.push_back(points.back() + pythagorean(random));
        table.chain(points);
    } else if (isAreaKind(kind)) {
        table.area(kind, bars(random));
    } else if (kind == kindAngle) {
        // Arms at multiples of 45°, so that the hundredths are exact.
        static const QPoint directions[] = { { 1, 0 }, { 1, 1 }, { 0, 1 }, { -1, 1 }, { -1, 0 },
            { -1, -1 }, { 0, -1 }, { 1, -1 } };
        const int first = int(random.bounded(8));
        const int second = (first + 1 + int(random.bounded(7))) % 8;
        table.angle(start + directions[first] * (5 + int(random.bounded(60))), start,
            start + directions[second] * (5 + int(random.bounded(60))));
    } else {
        static const QStringList texts = { QStringLiteral("Zelle %1"), QStringLiteral("Größe %1 ä"),
            QStringLiteral("Öl %1\r\nµm") };
        table.text(start, texts.at(index % texts.size()).arg(index));
    }
}

struct ImageJSelection {
    int type = -1;
    double length = 0;
    double area = 0;
    double angle = 0;
    QString name;
};

// Runs ImageJ once over every set; one list of selections per set.
std::vector<std::vector<ImageJSelection>> measuredByImageJ(
    const QString& folder, const QStringList& sets)
{
    const QString macro = folder + QStringLiteral("/measure.ijm");
    const QString results = folder + QStringLiteral("/results.txt");
    writeFileBytes(macro,
        QByteArrayLiteral(
            "parts = split(getArgument(), '|');\n"
            "newImage('Messbild', '8-bit black', 1000, 1000, 1);\n"
            "run('Set Scale...', 'distance=400 known=100 unit=um');\n"
            "out = '';\n"
            "for (f = 1; f < parts.length; f++) {\n"
            "  roiManager('reset');\n"
            "  roiManager('Open', parts[f]);\n"
            "  n = roiManager('count');\n"
            "  out = out + 'set\\t' + n + '\\n';\n"
            "  for (i = 0; i < n; i++) {\n"
            "    roiManager('select', i);\n"
            "    name = call('ij.plugin.frame.RoiManager.getName', '' + i);\n"
            "    codes = '';\n"
            "    for (c = 0; c < lengthOf(name); c++) codes = codes + charCodeAt(name, c) + ' ';\n"
            "    List.setMeasurements;\n"
            // List.getValue stops the macro at a measure the selection lacks.
            "    out = out + selectionType() + '\\t' + List.get('Length') + '\\t'\n"
            "      + List.get('Area') + '\\t' + List.get('Angle') + '\\t' + codes + '\\n';\n"
            "  }\n"
            "}\n"
            "File.saveString(out, parts[0]);\n"
            // The ROI Manager's window would keep the virtual machine running.
            "run('Quit');\n"));
    // The ROI Manager's window would keep a dialog waiting: the macro quits.
    const std::optional<QByteArray> ran
        = imagej::runMacro(macro, (QStringList { results } + sets).join(u'|'));
    if (!ran)
        return {};
    const QByteArray& output = *ran;
    QFile file(results);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "ImageJ wrote nothing: " << output.toStdString();
        return {};
    }
    std::vector<std::vector<ImageJSelection>> measured;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        if (fields.at(0) == QStringLiteral("set")) {
            measured.emplace_back();
            continue;
        }
        ImageJSelection selection;
        selection.type = fields.value(0).toInt();
        selection.length = fields.value(1).toDouble();
        selection.area = fields.value(2).toDouble();
        selection.angle = fields.value(3).toDouble();
        for (const QString& code : fields.value(4).split(u' ', Qt::SkipEmptyParts))
            selection.name += QChar(char16_t(code.toInt()));
        measured.back().push_back(selection);
    }
    return measured;
}

void expectClose(double imagej, double table, const QString& what)
{
    EXPECT_LE(std::abs(imagej - table), 1e-5 * std::abs(table))
        << what.toStdString() << ": ImageJ " << imagej << ", table " << table;
}

TEST(ImageJ, OpensEverySetWithTheTablesNamesLengthsAreasAndAngles)
{
    QTemporaryDir folder;
    const NumberTexts numbers(QLatin1Char(','));
    const QStringList kinds = { kindSeparateSegment, kindConnectedSegments, kindPolygonArea,
        kindRoundArea, kindAngle, kindArrow, kindText };
    // One set of each kind and one of all kinds: 30 selections each, the
    // reference among them.
    std::vector<std::vector<MeasurementShape>> expected;
    QStringList sets;
    for (int set = 0; set <= kinds.size(); ++set) {
        RandomTable table(quint32(100 + set), numbers);
        table.reference(QPoint(50, 20), QPoint(450, 20), QStringLiteral("100"));
        for (int i = 0; i < 29; ++i)
            addMeasurement(table, set < kinds.size() ? kinds[set] : kinds[i % kinds.size()], i);
        Session session(folder.path(), numbers);
        session.restoreMeasurementState(table.state(kImageWidth, QStringLiteral("µm")));
        session.table.recompute(numbers);
        expected.push_back(measurementShapes(session.table, session.currentUnit(), numbers));
        ASSERT_EQ(expected.back().size(), 30u);
        const QString path = folder.filePath(QStringLiteral("RoiSet%1.zip").arg(set));
        writeFileBytes(path, roiSet(expected.back(), Qt::red, QDateTime::currentDateTime()));
        sets.append(path);
    }

    const auto measured = measuredByImageJ(folder.path(), sets);
    ASSERT_EQ(measured.size(), expected.size());
    for (size_t set = 0; set < expected.size(); ++set) {
        ASSERT_EQ(measured[set].size(), 30u) << "set " << set;
        for (size_t i = 0; i < 30; ++i) {
            const MeasurementShape& shape = expected[set][i];
            const ImageJSelection& selection = measured[set][i];
            const QString what = shapeName(shape);
            EXPECT_EQ(selection.name, shapeName(shape));
            const QString& kind = shape.kind;
            if (kind == kindReference || kind == kindSeparateSegment || kind == kindArrow) {
                EXPECT_EQ(selection.type, 5) << what.toStdString(); // straight line
                if (kind != kindArrow)
                    expectClose(selection.length, *shape.value, what);
            } else if (kind == kindConnectedSegments) {
                EXPECT_EQ(selection.type, 6) << what.toStdString();
                expectClose(selection.length, *shape.value, what);
            } else if (isAreaKind(kind)) {
                EXPECT_EQ(selection.type, kind == kindPolygonArea ? 2 : 3) << what.toStdString();
                expectClose(selection.area, *shape.value, what);
            } else if (kind == kindAngle) {
                EXPECT_EQ(selection.type, 8) << what.toStdString();
                // ImageJ gives the smaller angle between the arms.
                expectClose(selection.angle, std::min(*shape.value, 360 - *shape.value), what);
            } else {
                EXPECT_EQ(selection.type, 0) << what.toStdString(); // text in a rectangle
            }
        }
    }
}

// Counting points of each class as ImageJ counts them: per group, the points
// of its multi-point selections; the other measurements of a class in its
// group too.
TEST(ImageJ, CountsThePointsOfEachClassPerGroup)
{
    if (const QString missing = imagej::missingTool(); !missing.isEmpty())
        GTEST_SKIP() << "no " << missing.toStdString();
    QTemporaryDir folder;
    ClassList classes;
    classes.add(QStringLiteral("Kern"), QColor(0x11, 0x22, 0x33));
    classes.add(QStringLiteral("Zelle"), QColor(0x44, 0x55, 0x66));
    std::vector<MeasurementShape> shapes;
    // 37 of "Kern", 12 of "Zelle" and 5 of none, mixed, and one segment of "Zelle".
    const QString names[] = { QStringLiteral("Kern"), QStringLiteral("Zelle"), QString() };
    const int counts[] = { 37, 12, 5 };
    int number = 1;
    for (int i = 0; i < 37; ++i) {
        for (int which = 0; which < 3; ++which) {
            if (i >= counts[which])
                continue;
            MeasurementShape point;
            point.number = number++;
            point.kind = kindCountPoint;
            point.points = { QPoint(10 + 7 * i, 20 + 30 * which) };
            point.className = names[which];
            shapes.push_back(point);
        }
    }
    MeasurementShape segment;
    segment.number = number;
    segment.kind = kindSeparateSegment;
    segment.points = { QPoint(0, 0), QPoint(30, 40) };
    segment.className = QStringLiteral("Zelle");
    shapes.push_back(segment);
    const QString set = folder.filePath(QStringLiteral("RoiSet.zip"));
    writeFileBytes(set, roiSet(shapes, Qt::red, QDateTime::currentDateTime(), classes));

    const QString macro = folder.filePath(QStringLiteral("count.ijm"));
    const QString results = folder.filePath(QStringLiteral("counts.txt"));
    writeFileBytes(macro,
        QByteArrayLiteral("parts = split(getArgument(), '|');\n"
                          "newImage('Zaehlbild', '8-bit black', 1000, 1000, 1);\n"
                          "roiManager('reset');\n"
                          "roiManager('Open', parts[1]);\n"
                          "points = newArray(256);\n"
                          "others = newArray(256);\n"
                          "for (i = 0; i < roiManager('count'); i++) {\n"
                          "  roiManager('select', i);\n"
                          "  group = Roi.getGroup;\n"
                          "  if (selectionType() == 10) {\n"
                          "    getSelectionCoordinates(x, y);\n"
                          "    points[group] = points[group] + x.length;\n"
                          "  } else {\n"
                          "    others[group] = others[group] + 1;\n"
                          "  }\n"
                          "}\n"
                          "out = '';\n"
                          "for (g = 0; g < 256; g++)\n"
                          "  if (points[g] + others[g] > 0) out = out + g + '\\t' + points[g] + "
                          "'\\t' + others[g] + '\\n';\n"
                          "File.saveString(out, parts[0]);\n"
                          "run('Quit');\n"));
    if (!imagej::runMacro(macro, results + u'|' + set))
        return;
    EXPECT_EQ(fileBytes(results), "0\t5\t0\n1\t37\t0\n2\t12\t1\n");
}

} // namespace
