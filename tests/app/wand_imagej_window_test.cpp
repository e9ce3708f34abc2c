// The wand through the window against the installed ImageJ: clicks on real
// micrographs (8-bit grey, RGB, 16-bit grey) at several tolerances and modes,
// the window's ROI set export, and ImageJ's doWand at the same points of the
// same files must give the same vertices in the same order.
#include "files/textfile.h"
#include "support/imagejmacro.h"
#include "tests/app/tracingfixture.h"

#include <QRandomGenerator>

namespace {

using namespace mensorix;

struct Click {
    QPoint at;
    int mode; // the index of zauberstabmodus: 4-, 8-connected, legacy
    double tolerance;
};

const char* const kImageJModes[] = { "4-connected", "8-connected", "Legacy" };

struct PictureCases {
    const char* file;
    std::vector<double> tolerances;
};

// ImageJ opens each picture, traces every click and then reads the window's
// ROI set; both outlines of each case are written one after the other.
const char kMacro[] = R"(lines = split(File.openAsString(getArgument()), "\n");
out = "";
for (i = 0; i < lines.length; i++) {
  f = split(lines[i], "\t");
  if (f[0] == "open") {
    open(f[1]);
  } else if (f[0] == "rois") {
    roiManager("reset");
    roiManager("Open", f[1]);
    for (r = 0; r < roiManager("count"); r++) {
      roiManager("select", r);
      getSelectionCoordinates(xs, ys);
      out = out + "roi\t" + String.join(xs, " ") + "\t" + String.join(ys, " ") + "\n";
    }
    roiManager("reset");
    close();
  } else {
    run("Select None");
    doWand(parseInt(f[1]), parseInt(f[2]), parseFloat(f[4]), f[3]);
    if (selectionType() == -1) {
      out = out + "wand\tnone\n";
    } else {
      getSelectionCoordinates(xs, ys);
      out = out + "wand\t" + String.join(xs, " ") + "\t" + String.join(ys, " ") + "\n";
    }
  }
}
File.saveString(out, File.getParent(getArgument()) + "/outlines.txt");
)";

QPolygon polygonOf(const QStringList& parts)
{
    return parts.size() < 3 ? QPolygon() : imagej::outlineOf(parts[1], parts[2]);
}

std::string vertices(const QPolygon& outline)
{
    return imagej::vertices(outline, 10);
}

class WandWindowAgainstImageJ : public TracingWindow { };

TEST_F(WandWindowAgainstImageJ, ClickedOutlinesExportWithImageJsVertices)
{
    if (const QString missing = imagej::missingTool(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is missing";
    const PictureCases pictures[] = {
        { "real/cell.png", { 0, 5, 12.5, 30 } },
        { "real/ihc.png", { 0, 8, 20, 45 } },
        { "real/cell_ihc_16bit.tif", { 0, 300, 1500, 6000 } },
    };
    QRandomGenerator random(3939);
    QStringList lines;
    std::vector<std::vector<Click>> clicked;
    for (const PictureCases& picture : pictures) {
        const QString file = testImage(picture.file);
        openPicture(file);
        useTool("zauberstab");
        ASSERT_TRUE(child<QWidget>(*form, "zauberstableiste")->isVisible());
        const QSize size = form->session().source().size();
        std::vector<Click> clicks;
        // 20 points, each in one mode at one tolerance; the modes and
        // tolerances take turns.
        for (int i = 0; i < 20; ++i)
            clicks.push_back(
                { QPoint(int(random.bounded(size.width())), int(random.bounded(size.height()))),
                    i % 3, picture.tolerances[size_t(i / 3) % picture.tolerances.size()] });
        lines << QStringLiteral("open\t%1").arg(file);
        for (const Click& c : clicks) {
            setMode(c.mode);
            setTolerance(c.tolerance);
            click(c.at);
            lines << QStringLiteral("wand\t%1\t%2\t%3\t%4")
                         .arg(c.at.x())
                         .arg(c.at.y())
                         .arg(QString::fromLatin1(kImageJModes[c.mode]))
                         .arg(c.tolerance);
        }
        ASSERT_EQ(areas().size(), clicks.size()) << picture.file;
        const QString set = path(QStringLiteral("set%1.zip").arg(clicked.size()));
        exportRoiSet(set);
        ASSERT_TRUE(QFileInfo::exists(set)) << messages.join('\n').toStdString();
        lines << QStringLiteral("rois\t%1").arg(set);
        clicked.push_back(clicks);
    }
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    writeFileBytes(path("cases.txt"), lines.join(u'\n').toUtf8());
    writeFileBytes(path("wand.ijm"), QByteArray(kMacro));
    const std::optional<QString> answer
        = imagej::macroAnswer(path("wand.ijm"), path("cases.txt"), path("outlines.txt"));
    ASSERT_TRUE(answer);
    std::vector<QPolygon> traced;
    std::vector<QPolygon> exported;
    for (const QString& line : answer->split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u'\t');
        (parts[0] == QLatin1String("wand") ? traced : exported).push_back(polygonOf(parts));
    }
    size_t total = 0;
    for (const auto& clicks : clicked)
        total += clicks.size();
    ASSERT_EQ(traced.size(), total);
    ASSERT_EQ(exported.size(), total);
    size_t i = 0;
    for (size_t p = 0; p < clicked.size(); ++p) {
        for (const Click& c : clicked[p]) {
            EXPECT_GE(traced[i].size(), 4);
            EXPECT_EQ(exported[i], traced[i])
                << pictures[p].file << " at " << c.at.x() << "," << c.at.y() << " "
                << kImageJModes[c.mode] << " tolerance " << c.tolerance
                << "\n  ImageJ: " << vertices(traced[i]) << "\n  window: " << vertices(exported[i]);
            ++i;
        }
    }
}

} // namespace
