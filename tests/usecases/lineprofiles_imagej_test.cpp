// ImageJ's Plot Profile samples the same lines on the same micrographs as the
// profile panel: the same number of samples, values and distances, on 8-bit
// grey, RGB and 16-bit grey pictures opened as the window opens them.
#include "files/textfile.h"
#include "model/measurementkind.h"
#include "session/imageopening.h"
#include "session/session.h"
#include "support/imagejmacro.h"
#include "support/tiffwriter.h"
#include "usecases/lineprofiles.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

struct Line {
    bool chain = false;
    std::vector<QPoint> points;
};

// Lines in every direction, across the whole picture (whose last sample ImageJ
// leaves out), over its edges, short and long, and chains of one and more
// segments.
std::vector<Line> linesOn(QSize size)
{
    const int w = size.width();
    const int h = size.height();
    return {
        { false, { { 0, h / 2 }, { w, h / 2 } } },
        { false, { { w / 3, 0 }, { w / 3, h } } },
        { false, { { 5, 7 }, { w - 9, h - 3 } } },
        { false, { { w - 4, 6 }, { 11, h - 20 } } },
        { false, { { 20, 20 }, { 23, 24 } } },
        { false, { { -6, 12 }, { 40, -3 } } },
        { false, { { w - 30, h - 10 }, { w + 5, h + 2 } } },
        { true, { { 10, 10 }, { 60, 40 }, { 30, 80 }, { 90, 85 } } },
        { true, { { 15, 50 }, { 70, 52 } } },
        { true, { { w / 2, h / 2 }, { w / 2 + 13, h / 2 - 29 }, { w - 2, h - 2 } } },
    };
}

// The lines as the segment and chain tools write them into the table, below
// a reference of 1000 pixels for 107 µm.
void measure(Session& session, const std::vector<Line>& lines)
{
    session.setReferenceWidth(session.source().width());
    session.setUnit(QStringLiteral("µm"));
    QList<QStringList> rows { { kindReference, "0", "0", "1000", "0", "1000", "107" } };
    const auto number = [](int value) { return QString::number(value); };
    for (const Line& line : lines) {
        if (!line.chain) {
            const QPoint a = line.points[0], b = line.points[1];
            rows.append({ kindSeparateSegment, number(a.x()), number(a.y()), number(b.x()),
                number(b.y()) });
            continue;
        }
        for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
            const QPoint a = line.points[i], b = line.points[i + 1];
            rows.append({ i == 0 ? kindConnectedSegments : QString(), number(a.x()), number(a.y()),
                number(b.x()), number(b.y()) });
        }
    }
    rows.append(QStringList());
    session.table.setRows(int(rows.size()) + 1);
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size(); ++column)
            session.table.setCell(column, row + 1, rows[row][column]);
    session.table.recompute(session.numbers);
}

// What ImageJ plots for a line: the distances and the values.
struct Plotted {
    std::vector<double> distances;
    std::vector<double> values;
};

std::vector<double> numbersOf(const QString& text)
{
    std::vector<double> numbers;
    for (const QString& number : text.split(u',', Qt::SkipEmptyParts))
        numbers.push_back(number.toDouble());
    return numbers;
}

// ImageJ's profile of every line, per picture: the values getProfile gives
// and the distances of the Plot Profile window.
std::vector<std::vector<Plotted>> profiledByImageJ(
    const QString& folder, const QStringList& pictures, const std::vector<Line>& lines)
{
    QByteArray cases;
    for (const Line& line : lines)
        cases += imagej::selectionCase(
            line.chain ? "polyline" : "line", { line.points.cbegin(), line.points.cend() });
    writeFileBytes(folder + QStringLiteral("/lines.txt"), cases);
    writeFileBytes(folder + QStringLiteral("/pictures.txt"), pictures.join(u'\n').toUtf8());
    const QString results = folder + QStringLiteral("/profiles.txt");
    const QString macro = folder + QStringLiteral("/profile.ijm");
    // The lines are placed as the ROI export places them, in picture pixels.
    writeFileBytes(macro,
        QByteArrayLiteral("args = split(getArgument(), '|');\n"
                          "pictures = split(File.openAsString(args[0]), '\\n');\n"
                          "lines = split(File.openAsString(args[1]), '\\n');\n"
                          "out = '';\n"
                          "for (p = 0; p < pictures.length; p++) {\n"
                          "  open(pictures[p]);\n"
                          "  setVoxelSize(0.107, 0.107, 1, 'um');\n"
                          "  id = getImageID();\n"
                          "  out = out + 'picture\\n';\n"
                          "  for (c = 0; c < lines.length; c++) {\n"
                          "    selectCase(lines[c]);\n"
                          "    values = getProfile();\n"
                          "    run('Plot Profile');\n"
                          "    Plot.getValues(xs, ys);\n"
                          "    close();\n"
                          "    selectImage(id);\n"
                          "    line = '';\n"
                          "    for (i = 0; i < values.length; i++)\n"
                          "      line = line + String.format('%.17g', values[i]) + ',';\n"
                          "    distances = '';\n"
                          "    for (i = 0; i < xs.length; i++)\n"
                          "      distances = distances + String.format('%.17g', xs[i]) + ',';\n"
                          "    out = out + line + '\\t' + distances + '\\n';\n"
                          "  }\n"
                          "  close();\n"
                          "}\n"
                          "File.saveString(out, args[2]);\n")
            + imagej::kSelectCaseFunction);
    const std::optional<QString> answer = imagej::macroAnswer(macro,
        folder + QStringLiteral("/pictures.txt|") + folder + QStringLiteral("/lines.txt|")
            + results,
        results);
    std::vector<std::vector<Plotted>> profiles;
    if (!answer)
        return profiles;
    for (const QString& text : answer->split(u'\n')) {
        if (text == QStringLiteral("picture")) {
            profiles.emplace_back();
            continue;
        }
        if (profiles.empty() || profiles.back().size() == lines.size())
            continue;
        profiles.back().push_back(
            { numbersOf(text.section(u'\t', 1, 1)), numbersOf(text.section(u'\t', 0, 0)) });
    }
    return profiles;
}

// A 16-bit picture of a real micrograph: its grey values spread over the
// 16-bit range, with detail below the 8-bit steps.
QString sixteenBitMicrograph(const QString& folder, const QString& eightBit)
{
    const QImage grey = QImage(eightBit).convertToFormat(QImage::Format_Grayscale8);
    QList<quint16> values;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            values.append(quint16(grey.constScanLine(y)[x] * 250 + (x * 7 + y * 13) % 250));
    const QString path = folder + QStringLiteral("/cell16.tif");
    writeFileBytes(path, greyTiff({ GreyTiffPage { grey.width(), grey.height(), 16, values } }));
    return path;
}

} // namespace

TEST(ProfileWithImageJ, SamplesAndValuesAgreeOnGreyRgbAndSixteenBitMicrographs)
{
    if (const QString missing = imagej::missingTool(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is missing";
    QTemporaryDir folder;
    const QString data = QStringLiteral(MENSORIX_TESTDATA_DIR "/real/");
    const QStringList pictures
        = { data + QStringLiteral("cell.png"), data + QStringLiteral("ihc.png"),
              sixteenBitMicrograph(folder.path(), data + QStringLiteral("cell.png")) };
    // One set of lines fits every picture: the smallest one's.
    QSize smallest(1 << 20, 1 << 20);
    for (const QString& picture : pictures)
        smallest = smallest.boundedTo(QImage(picture).size());
    const std::vector<Line> lines = linesOn(smallest);

    const auto imagej = profiledByImageJ(folder.path(), pictures, lines);
    ASSERT_EQ(imagej.size(), std::size_t(pictures.size()));
    int compared = 0;
    for (qsizetype p = 0; p < pictures.size(); ++p) {
        Session session(folder.path(), NumberTexts(QLatin1Char(',')));
        openImageFile(session, pictures[p]);
        measure(session, lines);
        ASSERT_EQ(imagej[std::size_t(p)].size(), lines.size());
        LineProfiles profiles;
        int row = 2;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const auto ours = profiles.start(session, row);
            ASSERT_TRUE(ours);
            ASSERT_EQ(ours->firstRow, row);
            row += lines[l].chain ? int(lines[l].points.size()) - 1 : 1;
            const Plotted& plotted = imagej[std::size_t(p)][l];
            const std::vector<double>& theirs = plotted.values;
            const std::string what
                = QFileInfo(pictures[p]).fileName().toStdString() + " line " + std::to_string(l);
            ASSERT_EQ(ours->profile.values.size(), theirs.size()) << what;
            // ImageJ plots its distances in single precision.
            ASSERT_EQ(plotted.distances.size(), theirs.size()) << what;
            EXPECT_EQ(ours->profile.unit, QStringLiteral("µm"));
            for (std::size_t i = 0; i < theirs.size(); ++i) {
                EXPECT_NEAR(ours->profile.distances[i], plotted.distances[i],
                    1e-6 * std::max(1.0, plotted.distances[i]))
                    << what << " sample " << i;
                EXPECT_NEAR(
                    ours->profile.values[i], theirs[i], 1e-9 * std::max(1.0, std::abs(theirs[i])))
                    << what << " sample " << i;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 1000);
}
