// ImageJ measures the same selections on the same pictures
// with every measurement switched on, in one run over all cases; every column
// must agree to the nine decimals it prints.
#include "analysis/measurement.h"
#include "analysis/measurementchoice.h"
#include "files/rawsamples.h"
#include "files/textfile.h"
#include "support/imagejmacro.h"
#include "support/tiffwriter.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace mensorix;

namespace {

struct Picture {
    QString name;
    int bitDepth; // as ImageJ reads it
    QString path; // as ImageJ opens it
    QImage image; // as this program measures it: the file's samples
    double pixelSize;
    std::vector<Selection> selections;
};

const char* typeName(SelectionKind kind)
{
    switch (kind) {
    case SelectionKind::Polygon:
        return "polygon";
    case SelectionKind::Freehand:
        return "freehand";
    case SelectionKind::Traced:
        return "traced";
    case SelectionKind::StraightLine:
        return "line";
    case SelectionKind::Polyline:
        return "polyline";
    case SelectionKind::Angle:
        return "angle";
    case SelectionKind::Point:
        return "point";
    }
    return "";
}

// A star-shaped outline around a centre, vertices on pixel corners.
std::vector<QPointF> star(QRandomGenerator& random, QPoint centre, int radius, int corners)
{
    std::vector<QPointF> points;
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * std::numbers::pi * i / corners;
        const double r = radius * (0.4 + 0.6 * random.generateDouble());
        points.emplace_back(std::round(centre.x() + r * std::cos(angle)),
            std::round(centre.y() + r * std::sin(angle)));
    }
    return points;
}

// An outline of axis-parallel edges: bars standing on a base line.
std::vector<QPointF> bars(QRandomGenerator& random, QPoint origin)
{
    std::vector<QPointF> outline { origin };
    int x = origin.x();
    for (int i = 0, n = 1 + int(random.bounded(4)); i < n; ++i) {
        const int height = 1 + int(random.bounded(30));
        outline.emplace_back(x, origin.y() - height);
        x += 1 + int(random.bounded(12));
        outline.emplace_back(x, origin.y() - height);
    }
    outline.emplace_back(x, origin.y());
    return outline;
}

std::vector<Selection> selectionsFor(QSize size, quint32 seed)
{
    QRandomGenerator random(seed);
    std::vector<Selection> selections {
        { SelectionKind::Polygon, { { 2, 1 }, { 5, 1 }, { 5, 4 }, { 2, 4 } } },
        { SelectionKind::Polygon, { { 10, 10 }, { 30, 10 }, { 10, 30 } } },
        { SelectionKind::Polygon, { { 10, 40 }, { 11, 40 }, { 31, 60 }, { 30, 60 } } },
        { SelectionKind::Freehand, { { 40, 10 }, { 60, 12 }, { 55, 30 }, { 45, 35 }, { 38, 20 } } },
        { SelectionKind::StraightLine, { { 5, 70 }, { 60, 90 } } },
        { SelectionKind::StraightLine, { { 3.5, 20.25 }, { 3.5, 80.75 } } },
        { SelectionKind::Polyline, { { 70, 10 }, { 90, 30 }, { 75, 50 } } },
        { SelectionKind::Angle, { { 100, 20 }, { 80, 60 }, { 120, 70 } } },
        // Over the picture's upper left corner and past its right edge.
        { SelectionKind::Polygon, { { -5, -3 }, { 20, -2 }, { 15, 18 } } },
        { SelectionKind::Freehand,
            { { size.width() - 10.0, 20 }, { size.width() + 8.0, 25 }, { size.width() - 4.0, 40 },
                { size.width() - 12.0, 30 } } },
        { SelectionKind::StraightLine, { { -3, 5 }, { 20, 12 } } },
        { SelectionKind::Polyline, { { 10, 5 }, { -4, 15 }, { 12, 25 } } },
    };
    const auto inner = [&](int margin) {
        return QPoint(margin + int(random.bounded(size.width() - 2 * margin)),
            margin + int(random.bounded(size.height() - 2 * margin)));
    };
    for (int i = 0; i < 6; ++i) {
        selections.push_back({ SelectionKind::Polygon,
            star(random, inner(45), 10 + int(random.bounded(30)), 3 + int(random.bounded(10))) });
        selections.push_back({ SelectionKind::Freehand,
            star(random, inner(45), 10 + int(random.bounded(30)), 20 + int(random.bounded(60))) });
        selections.push_back({ SelectionKind::Traced, bars(random, inner(60)) });
        selections.push_back({ SelectionKind::Polygon, bars(random, inner(60)) });
        selections.push_back({ SelectionKind::StraightLine, { inner(2), inner(2) } });
        selections.push_back({ SelectionKind::StraightLine,
            { QPointF(inner(2)) + QPointF(0.5, 0.25), QPointF(inner(2)) + QPointF(0.75, 0.5) } });
        selections.push_back(
            { SelectionKind::Polyline, { inner(2), inner(2), inner(2), inner(2) } });
        selections.push_back({ SelectionKind::Angle, { inner(2), inner(2), inner(2) } });
    }
    return selections;
}

// What ImageJ measured on one picture: its bit depth there and one
// row per selection, each the texts of the columns in their order.
struct MeasuredPicture {
    int bitDepth = 0;
    std::vector<QStringList> rows;
};

// Runs ImageJ once over every picture.
std::vector<MeasuredPicture> measuredByImageJ(
    const QString& folder, const std::vector<Picture>& pictures)
{
    QByteArray list;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& picture = pictures[i];
        QByteArray cases;
        for (const Selection& s : picture.selections)
            cases += imagej::selectionCase(typeName(s.kind), s.points);
        const QString casesPath = folder + QStringLiteral("/cases%1.txt").arg(i);
        writeFileBytes(casesPath, cases);
        list += picture.path.toUtf8() + '\t' + casesPath.toUtf8() + '\t'
            + QByteArray::number(picture.pixelSize, 'g', 17) + '\n';
    }
    QStringList columns;
    for (int c = 0; c < kResultColumnCount; ++c)
        columns.append(resultColumnName(ResultColumn(c)));
    const QString listPath = folder + QStringLiteral("/pictures.txt");
    const QString resultsPath = folder + QStringLiteral("/results.txt");
    writeFileBytes(listPath, list);
    const QString macro = folder + QStringLiteral("/measure.ijm");
    // getValue measures as the Measure command does with every measurement
    // switched on (Set Measurements needs a display); seventeen digits give
    // back ImageJ's doubles.
    writeFileBytes(macro,
        QByteArrayLiteral("args = split(getArgument(), '|');\n"
                          "columns = split('")
            + columns.join(u'|').toLatin1()
            + QByteArrayLiteral(
                "', '|');\n"
                "pictures = split(File.openAsString(args[0]), '\\n');\n"
                "out = '';\n"
                "for (p = 0; p < pictures.length; p++) {\n"
                "  fields = split(pictures[p], '\\t');\n"
                "  open(fields[0]);\n"
                "  setVoxelSize(parseFloat(fields[2]), parseFloat(fields[2]), 1, 'um');\n"
                "  out = out + 'picture\\t' + bitDepth() + '\\n';\n"
                "  cases = split(File.openAsString(fields[1]), '\\n');\n"
                "  for (c = 0; c < cases.length; c++) {\n"
                "    selectCase(cases[c]);\n"
                "    line = '';\n"
                "    for (k = 0; k < columns.length; k++)\n"
                "      line = line + String.format('%.17g', getValue(columns[k])) + '\\t';\n"
                "    out = out + line + '\\n';\n"
                "  }\n"
                "  close();\n"
                "}\n"
                "File.saveString(out, args[1]);\n")
            + imagej::kSelectCaseFunction);
    // Opening a picture builds ImageJ's menus, which need the virtual display.
    const std::optional<QString> answer
        = imagej::macroAnswer(macro, listPath + u'|' + resultsPath, resultsPath, 170);
    if (!answer)
        return {};
    std::vector<MeasuredPicture> tables;
    for (const QString& line : answer->split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList cells = line.split(u'\t');
        if (cells.at(0) == QStringLiteral("picture"))
            tables.push_back({ cells.value(1).toInt(), {} });
        else if (!tables.empty())
            tables.back().rows.push_back(cells);
    }
    return tables;
}

QImage sixteenBitPicture(QSize size, QList<quint16>* values)
{
    QImage picture(size, QImage::Format_Grayscale16);
    QRandomGenerator random(16);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<quint16*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // A gradient with noise that reaches above the 8-bit range.
            row[x] = quint16(200 * x + 90 * y + int(random.bounded(3000)));
            values->append(row[x]);
        }
    }
    return picture;
}

QImage syntheticRgb(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    QRandomGenerator random(24);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, random.generate() | 0xff000000u);
    return picture;
}

} // namespace

TEST(ImageJMeasure, EveryColumnAgreesOnGreyRgbAndSixteenBitPictures)
{
    if (const QString missing = imagej::missingTool(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is missing";
    QTemporaryDir folder;
    const QString data = QStringLiteral(MENSORIX_TESTDATA_DIR "/real/");
    std::vector<Picture> pictures;
    for (const auto& [name, size] :
        { std::pair { "cell.png", 0.107 }, { "coins.png", 1.0 }, { "ihc.png", 0.25 } }) {
        const QString path = data + QLatin1String(name);
        pictures.push_back({ QLatin1String(name), name == std::string_view("ihc.png") ? 24 : 8,
            path, QImage(path), size, {} });
    }
    QList<quint16> values;
    const QSize size(180, 140);
    const QImage wide = sixteenBitPicture(size, &values);
    const QString widePath = folder.filePath(QStringLiteral("wide.tif"));
    writeFileBytes(
        widePath, greyTiff({ GreyTiffPage { size.width(), size.height(), 16, values } }));
    pictures.push_back({ QStringLiteral("wide.tif"), 16, widePath, wide, 0.5, {} });
    const QImage rgb = syntheticRgb(size);
    const QString rgbPath = folder.filePath(QStringLiteral("rgb.png"));
    ASSERT_TRUE(rgb.save(rgbPath));
    pictures.push_back({ QStringLiteral("rgb.png"), 24, rgbPath, rgb, 2.0, {} });
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Measured on the file's samples as this program reads them for measuring.
        pictures[i].image = readRawSamples(pictures[i].path);
        ASSERT_FALSE(pictures[i].image.isNull()) << pictures[i].name.toStdString();
        pictures[i].selections = selectionsFor(pictures[i].image.size(), quint32(37 + i));
    }

    const auto tables = measuredByImageJ(folder.path(), pictures);
    ASSERT_EQ(tables.size(), pictures.size());
    int compared = 0;
    for (std::size_t p = 0; p < pictures.size(); ++p) {
        const Picture& picture = pictures[p];
        const PictureSamples samples(picture.image);
        EXPECT_EQ(tables[p].bitDepth, picture.bitDepth) << picture.name.toStdString();
        ASSERT_EQ(tables[p].rows.size(), picture.selections.size()) << picture.name.toStdString();
        for (std::size_t s = 0; s < picture.selections.size(); ++s) {
            const Selection& selection = picture.selections[s];
            const MeasurementResults ours = measureSelection(
                samples, selection, PixelCalibration { picture.pixelSize, QStringLiteral("µm") });
            const QStringList& row = tables[p].rows[s];
            for (int c = 0; c < kResultColumnCount; ++c) {
                const ResultColumn column = ResultColumn(c);
                const std::optional<double> value = ours.value(column);
                if (!value)
                    continue;
                const std::string what = picture.name.toStdString() + " case " + std::to_string(s)
                    + " (" + typeName(selection.kind) + ") "
                    + resultColumnName(column).toStdString();
                const QString cell = row.value(c);
                if (cell == QStringLiteral("NaN")) {
                    EXPECT_TRUE(std::isnan(*value)) << what << ": ours " << *value;
                    ++compared;
                    continue;
                }
                bool ok = false;
                const double imagej = cell.toDouble(&ok);
                ASSERT_TRUE(ok) << what << ": " << cell.toStdString();
                // The same sums in the same order give the same doubles; only
                // the trigonometry may differ in its last bits.
                EXPECT_NEAR(*value, imagej, 1e-12 * std::max(1.0, std::abs(imagej)))
                    << what << ": ImageJ " << cell.toStdString();
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 5000);
}

// ImageJ's Measure on single points (getValue knows no points): each column
// it reports, ours equal, and none it leaves out. Points on pixels, on the
// pictures' corners and between pixels, where halves round up.
TEST(ImageJMeasure, PointsAgreeOnGreyRgbAndSixteenBitPictures)
{
    if (const QString missing = imagej::missingTool(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is missing";
    QTemporaryDir folder;
    const QString data = QStringLiteral(MENSORIX_TESTDATA_DIR "/real/");
    const std::pair<const char*, double> files[]
        = { { "cell.png", 0.107 }, { "ihc.png", 0.25 }, { "cell16.tif", 0.0625 } };
    QByteArray list;
    std::vector<std::vector<QPointF>> points;
    for (const auto& [name, size] : files) {
        const QImage picture = readRawSamples(data + QLatin1String(name));
        ASSERT_FALSE(picture.isNull()) << name;
        const double right = picture.width() - 1, bottom = picture.height() - 1;
        points.push_back({ { 10, 20 }, { 37, 44 }, { 0, 0 }, { right, bottom }, { 10.5, 20.25 },
            { 7.5, 3.5 }, { right - 0.25, 1.75 } });
        QByteArray cases;
        for (const QPointF& p : points.back())
            cases += imagej::selectionCase("point", { p });
        const QString casesPath = folder.filePath(QStringLiteral("cases%1.txt").arg(points.size()));
        writeFileBytes(casesPath, cases);
        list += (data + QLatin1String(name)).toUtf8() + '\t' + casesPath.toUtf8() + '\t'
            + QByteArray::number(size, 'g', 17) + '\n';
    }
    const QString listPath = folder.filePath(QStringLiteral("pictures.txt"));
    const QString resultsPath = folder.filePath(QStringLiteral("results.txt"));
    writeFileBytes(listPath, list);
    const QString macro = folder.filePath(QStringLiteral("points.ijm"));
    writeFileBytes(macro,
        QByteArrayLiteral(
            "args = split(getArgument(), '|');\n"
            "run('Set Measurements...', 'area mean standard modal min centroid center perimeter "
            "bounding fit shape feret\\'s integrated median skewness kurtosis redirect=None "
            "decimal=9');\n"
            "pictures = split(File.openAsString(args[0]), '\\n');\n"
            "out = '';\n"
            "for (p = 0; p < pictures.length; p++) {\n"
            "  fields = split(pictures[p], '\\t');\n"
            "  open(fields[0]);\n"
            "  setVoxelSize(parseFloat(fields[2]), parseFloat(fields[2]), 1, 'um');\n"
            "  out = out + 'picture\\t' + bitDepth() + '\\n';\n"
            "  cases = split(File.openAsString(fields[1]), '\\n');\n"
            "  for (c = 0; c < cases.length; c++) {\n"
            "    run('Clear Results');\n"
            "    selectCase(cases[c]);\n"
            "    run('Measure');\n"
            "    headings = split(String.getResultsHeadings, '\\t');\n"
            "    line = 'row';\n"
            "    for (k = 0; k < headings.length; k++)\n"
            "      if (headings[k] != ' ' && headings[k] != 'Label')\n"
            "        line = line + '\\t' + headings[k] + '=' + String.format('%.17g', "
            "getResult(headings[k], 0));\n"
            "    out = out + line + '\\n';\n"
            "  }\n"
            "  close();\n"
            "}\n"
            "File.saveString(out, args[1]);\n")
            + imagej::kSelectCaseFunction);
    const std::optional<QString> answer
        = imagej::macroAnswer(macro, listPath + u'|' + resultsPath, resultsPath, 120);
    ASSERT_TRUE(answer);
    // Per picture its bit depth and per point ImageJ's columns and values.
    std::vector<std::pair<int, std::vector<QStringList>>> tables;
    for (const QString& line : answer->split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList cells = line.split(u'\t');
        if (cells.at(0) == QStringLiteral("picture"))
            tables.push_back({ cells.value(1).toInt(), {} });
        else if (!tables.empty())
            tables.back().second.push_back(cells.mid(1));
    }
    ASSERT_EQ(tables.size(), std::size(files));
    const int depths[] = { 8, 24, 16 };
    const MeasurementChoice everything = MeasurementChoice::everything();
    int compared = 0;
    for (std::size_t p = 0; p < std::size(files); ++p) {
        const auto& [name, size] = files[p];
        const PictureSamples samples(readRawSamples(data + QLatin1String(name)));
        EXPECT_EQ(tables[p].first, depths[p]) << name;
        ASSERT_EQ(tables[p].second.size(), points[p].size()) << name;
        for (std::size_t i = 0; i < points[p].size(); ++i) {
            const QPointF at = points[p][i];
            const MeasurementResults ours
                = measureSelection(samples, Selection { SelectionKind::Point, { at } },
                    PixelCalibration { size, QStringLiteral("µm") });
            std::vector<bool> reported(kResultColumnCount, false);
            for (const QString& cell : tables[p].second[i]) {
                const QString heading = cell.section(u'=', 0, 0);
                const QString text = cell.section(u'=', 1);
                const std::string what = std::string(name) + " (" + std::to_string(at.x()) + ", "
                    + std::to_string(at.y()) + ") " + heading.toStdString();
                int c = 0;
                while (c < kResultColumnCount && resultColumnName(ResultColumn(c)) != heading)
                    ++c;
                ASSERT_LT(c, kResultColumnCount) << what << " is no column of ours";
                reported[std::size_t(c)] = true;
                const std::optional<double> value = ours.value(ResultColumn(c));
                ASSERT_TRUE(value) << what << ": ImageJ " << text.toStdString();
                ++compared;
                if (text == QStringLiteral("NaN")) {
                    EXPECT_TRUE(std::isnan(*value)) << what << ": ours " << *value;
                    continue;
                }
                // A black pixel's moments divide by zero.
                if (text.endsWith(QStringLiteral("Infinity"))) {
                    EXPECT_EQ(*value, text.startsWith(u'-') ? -INFINITY : INFINITY) << what;
                    continue;
                }
                const double imagej = text.toDouble();
                EXPECT_NEAR(*value, imagej, 1e-9 * std::max(1.0, std::abs(imagej)))
                    << what << ": ImageJ " << text.toStdString();
            }
            for (int c = 0; c < kResultColumnCount; ++c)
                if (!reported[std::size_t(c)])
                    EXPECT_FALSE(everything.shows(ResultColumn(c), SelectionKind::Point)
                        && ours.value(ResultColumn(c)))
                        << name << " " << resultColumnName(ResultColumn(c)).toStdString()
                        << " is none of ImageJ's";
        }
    }
    EXPECT_EQ(compared, int(std::size(files)) * 7 * 32);
}
