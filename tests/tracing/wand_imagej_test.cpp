// The wand against the installed ImageJ: its doWand at the same points of the
// same pictures, in one run of ImageJ for every case, must give the same
// vertices in the same order.
#include "files/imagefile.h"
#include "files/textfile.h"
#include "masks.h"
#include "support/imagejmacro.h"
#include "tracing/wand.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

struct Picture {
    QString name;
    QImage image; // Grayscale8, Grayscale16 or RGB32
};

struct Case {
    int picture;
    QPoint start;
    WandMode mode;
    double tolerance = 0;
    bool weighted = false;
    // A value range instead of a tolerance: ImageJ's doWand on a thresholded picture.
    bool range = false;
    double lower = 0;
    double upper = 0;
};

QString modeName(WandMode mode)
{
    switch (mode) {
    case WandMode::FourConnected:
        return QStringLiteral("4-connected");
    case WandMode::EightConnected:
        return QStringLiteral("8-connected");
    default:
        return QStringLiteral("Legacy");
    }
}

constexpr WandMode kModes[]
    = { WandMode::FourConnected, WandMode::EightConnected, WandMode::Legacy };

QImage crop(const QString& file, QRect area)
{
    return readImageFile(QStringLiteral(MENSORIX_TESTDATA_DIR "/real/") + file).copy(area);
}

QImage grey(const QImage& rgb)
{
    QImage picture(rgb.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            picture.scanLine(y)[x] = uchar(qRed(rgb.pixel(x, y)));
    return picture;
}

// Random values on a coarse grid of levels, so that equal values meet in
// blobs with holes, islands and corners touching diagonally.
QImage levels(int width, int height, int count, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage picture(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.scanLine(y)[x] = uchar(255 / (count - 1) * random.bounded(count));
    return picture;
}

// 16 bits from two real pictures: the cell's grey in the high part, the
// stained tissue's green in the low part.
QImage sixteenBit(const QImage& high, const QImage& low)
{
    QImage picture(high.size(), QImage::Format_Grayscale16);
    for (int y = 0; y < high.height(); ++y) {
        auto* line = reinterpret_cast<quint16*>(picture.scanLine(y));
        for (int x = 0; x < high.width(); ++x)
            line[x] = quint16(qRed(high.pixel(x, y)) * 200 + qGreen(low.pixel(x, y)));
    }
    return picture;
}

std::vector<Picture> pictures()
{
    std::vector<Picture> all = {
        { "pixel", maskPicture({ ".....", "..#..", ".....", "....." }) },
        { "ring",
            maskPicture(
                { ".......", ".#####.", ".#...#.", ".#...#.", ".#...#.", ".#####.", "......." }) },
        { "island",
            maskPicture({ ".........", ".#######.", ".#.....#.", ".#.#...#.", ".#..#..#.",
                ".#...#.#.", ".#.....#.", ".#######.", "........." }) },
        { "peninsula",
            maskPicture({ "############", "#..........#", "####...#...#", "#......#...#",
                "#.######...#", "#..........#", "############" }) },
        { "corners",
            maskPicture({ "#......#", ".##..##.", ".##..#..", "...##...", "...##.#.", "#.#....#",
                ".#.#.#.#", "#...#..#" }) },
        { "edge", maskPicture({ "..##", "..##", "...." }) },
        { "line", maskPicture({ "#.........#", ".#.......#.", "..#######..", ".#.......#." }) },
        { "steps", maskPicture({ "0123456", "1234567", "0123456", "9876543" }) },
        { "two levels", levels(48, 40, 2, 39) },
        { "five levels", levels(40, 32, 5, 40) },
    };
    const QImage cell = crop(QStringLiteral("cell.png"), { 150, 200, 200, 180 });
    const QImage ihc = crop(QStringLiteral("ihc.png"), { 100, 150, 200, 180 });
    all.push_back({ "cell", grey(cell) });
    all.push_back({ "coins", grey(crop(QStringLiteral("coins.png"), { 0, 0, 384, 303 })) });
    all.push_back({ "ihc", ihc });
    all.push_back(
        { "hubble", crop(QStringLiteral("hubble_deep_field.jpg"), { 400, 300, 200, 160 }) });
    all.push_back({ "retina", crop(QStringLiteral("retina.jpg"), { 500, 600, 240, 200 }) });
    all.push_back({ "sixteen bit", sixteenBit(cell, ihc) });
    return all;
}

std::vector<Case> cases(const std::vector<Picture>& all)
{
    std::vector<Case> list;
    QRandomGenerator random(3939);
    for (int p = 0; p < int(all.size()); ++p) {
        const QImage& image = all[p].image;
        const bool deep = image.format() == QImage::Format_Grayscale16;
        const bool colour = image.format() == QImage::Format_RGB32;
        const bool small = image.width() * image.height() <= 100;
        std::vector<QPoint> starts;
        if (small) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    starts.push_back({ x, y });
        } else {
            for (int i = 0; i < (image.width() < 100 ? 30 : 20); ++i)
                starts.push_back(
                    { int(random.bounded(image.width())), int(random.bounded(image.height())) });
        }
        // ImageJ traces nothing from outside the picture.
        starts.push_back({ image.width(), image.height() / 2 });
        starts.push_back({ -1, 0 });
        const std::vector<double> tolerances = deep ? std::vector<double> { 0, 150, 1500, 9000 }
            : small                                 ? std::vector<double> { 0, 25 }
                                                    : std::vector<double> { 0, 3, 12.5, 30, 70 };
        for (const QPoint& start : starts) {
            for (const WandMode mode : kModes) {
                for (const double tolerance : tolerances) {
                    list.push_back({ p, start, mode, tolerance });
                    if (colour && tolerance > 0 && all[p].name == QLatin1String("ihc"))
                        list.push_back({ p, start, mode, tolerance, true });
                }
                if (colour)
                    continue;
                const std::vector<std::pair<double, double>> ranges = deep
                    ? std::vector<std::pair<double, double>> { { 20000, 65535 }, { 0, 15000 } }
                    : std::vector<std::pair<double, double>> { { 100, 255 }, { 0, 80 },
                          { 40, 150 } };
                for (const auto& [lower, upper] : ranges)
                    list.push_back({ p, start, mode, 0, false, true, lower, upper });
            }
        }
    }
    return list;
}

QPolygon traced(const std::vector<Picture>& all, const Case& c)
{
    const QImage& image = all[c.picture].image;
    if (c.range)
        return traceWandRange(image, c.start, c.lower, c.upper, c.mode);
    return traceWand(image, c.start, { c.tolerance, c.mode, c.weighted });
}

// The picture as ImageJ's raw import reads it, and the import's type.
QString writeRaw(const QImage& image, const QString& path)
{
    QByteArray bytes;
    QString type;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.format() == QImage::Format_Grayscale8) {
                type = QStringLiteral("8-bit");
                bytes.append(char(image.constScanLine(y)[x]));
            } else if (image.format() == QImage::Format_Grayscale16) {
                type = QStringLiteral("[16-bit Unsigned]");
                char sample[2];
                qToLittleEndian(
                    reinterpret_cast<const quint16*>(image.constScanLine(y))[x], sample);
                bytes.append(sample, 2);
            } else {
                type = QStringLiteral("[24-bit RGB]");
                const QRgb c = image.pixel(x, y);
                bytes.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
            }
        }
    }
    writeFileBytes(path, bytes);
    return type;
}

const char kMacro[] = R"(folder = getArgument();
lines = split(File.openAsString(folder + "/cases.txt"), "\n");
results = newArray(0);
run("Conversions...", "scale");
for (i = 0; i < lines.length; i++) {
  f = split(lines[i], "\t");
  if (f[0] == "open") {
    options = "open=[" + f[1] + "] image=" + f[2] + " width=" + f[3] + " height=" + f[4];
    run("Raw...", options + " number=1 little-endian");
  } else if (f[0] == "close") {
    close();
  } else if (f[0] == "weighted") {
    if (f[1] == "1") run("Conversions...", "scale weighted");
    else run("Conversions...", "scale");
  } else {
    run("Select None");
    if (f[0] == "range") {
      setThreshold(parseFloat(f[4]), parseFloat(f[5]));
      doWand(parseInt(f[1]), parseInt(f[2]), 0, f[3]);
      resetThreshold();
    } else {
      doWand(parseInt(f[1]), parseInt(f[2]), parseFloat(f[4]), f[3]);
    }
    if (selectionType() == -1) {
      results = Array.concat(results, "none");
    } else {
      getSelectionCoordinates(xs, ys);
      results = Array.concat(results, String.join(xs, " ") + "\t" + String.join(ys, " "));
    }
  }
}
run("Conversions...", "scale");
File.saveString(String.join(results, "\n"), folder + "/outlines.txt");
)";

// ImageJ's outline of every case, in the order of the cases.
std::vector<QPolygon> tracedByImageJ(
    const QTemporaryDir& folder, const std::vector<Picture>& all, const std::vector<Case>& list)
{
    QStringList lines;
    int weighted = -1;
    for (int p = 0; p < int(all.size()); ++p) {
        const QString raw = folder.filePath(QStringLiteral("picture%1.raw").arg(p));
        const QString type = writeRaw(all[p].image, raw);
        lines << QStringLiteral("open\t%1\t%2\t%3\t%4")
                     .arg(raw, type)
                     .arg(all[p].image.width())
                     .arg(all[p].image.height());
        for (const Case& c : list) {
            if (c.picture != p)
                continue;
            if (int(c.weighted) != weighted) {
                weighted = c.weighted;
                lines << QStringLiteral("weighted\t%1").arg(weighted);
            }
            const QString point = QStringLiteral("%1\t%2\t%3")
                                      .arg(c.start.x())
                                      .arg(c.start.y())
                                      .arg(modeName(c.mode));
            lines << (c.range
                    ? QStringLiteral("range\t%1\t%2\t%3").arg(point).arg(c.lower).arg(c.upper)
                    : QStringLiteral("wand\t%1\t%2").arg(point).arg(c.tolerance));
        }
        lines << QStringLiteral("close");
    }
    writeFileBytes(folder.filePath(QStringLiteral("cases.txt")), lines.join(u'\n').toUtf8());
    const QString macro = folder.filePath(QStringLiteral("wand.ijm"));
    writeFileBytes(macro, QByteArray(kMacro));

    // The raw import needs ImageJ's menus, and they the virtual display.
    const std::optional<QString> answer = imagej::macroAnswer(
        macro, folder.path(), folder.filePath(QStringLiteral("outlines.txt")));
    if (!answer)
        return {};
    std::vector<QPolygon> outlines;
    for (const QString& line : answer->split(u'\n')) {
        const QStringList parts = line.split(u'\t');
        outlines.push_back(parts.size() == 2 ? imagej::outlineOf(parts[0], parts[1]) : QPolygon());
    }
    return outlines;
}

std::string describe(const std::vector<Picture>& all, const Case& c)
{
    QString text = QStringLiteral("%1 at %2,%3 %4 ")
                       .arg(all[c.picture].name)
                       .arg(c.start.x())
                       .arg(c.start.y())
                       .arg(modeName(c.mode));
    text += c.range ? QStringLiteral("range %1-%2").arg(c.lower).arg(c.upper)
                    : QStringLiteral("tolerance %1%2")
                          .arg(c.tolerance)
                          .arg(c.weighted ? QStringLiteral(" weighted") : QString());
    return text.toStdString();
}

std::string vertices(const QPolygon& outline)
{
    return imagej::vertices(outline, 12);
}

TEST(WandAgainstImageJ, EveryCaseGivesImageJsVertices)
{
    if (const QString missing = imagej::missingTool(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is missing";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::vector<Picture> all = pictures();
    const std::vector<Case> list = cases(all);
    const std::vector<QPolygon> expected = tracedByImageJ(folder, all, list);
    ASSERT_EQ(expected.size(), list.size());

    int differing = 0;
    int empty = 0;
    int large = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const QPolygon outline = traced(all, list[i]);
        empty += expected[i].isEmpty();
        large += expected[i].size() >= 40;
        if (outline == expected[i])
            continue;
        // The first few differences in full; the rest only counted.
        if (++differing <= 10)
            ADD_FAILURE() << describe(all, list[i]) << "\n  ImageJ: " << vertices(expected[i])
                          << "\n  traced: " << vertices(outline);
    }
    EXPECT_EQ(differing, 0) << "of " << list.size() << " cases";
    // The cases reach the picture's edges and make large outlines too.
    EXPECT_GT(empty, 100);
    EXPECT_GT(large, 300);
}

} // namespace
