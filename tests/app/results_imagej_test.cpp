// What the window measures is what ImageJ measures: measurements drawn through
// the window on real micrographs (8-bit grey, RGB, 16-bit grey), exported as a
// ROI set and as the results CSV with every quantity, and the ROI set measured
// by ImageJ's ROI Manager on the same pictures with the same calibration.
#include "files/textfile.h"
#include "model/numbertext.h"
#include "output/resultstable.h"
#include "support/imagejmacro.h"
#include "tests/app/measuringfixture.h"

#include <QAction>
#include <cmath>
#include <map>

namespace {

using namespace mensorix;

struct Exported {
    QString picture;
    QString roiSet;
    double pixelSize = 0;
    // Our CSV: the header, then one list of fields per row.
    std::vector<QStringList> lines;
};

class ResultsImageJ : public MainWindowTest {
protected:
    void open(const char* picture)
    {
        form = makeWindow();
        form->resize(1400, 1050);
        openThroughDialog(*form, testImage(picture));
        QTest::mouseClick(child<QToolButton>(*form, "ansicht100vh"), Qt::LeftButton);
        image = child<ImageControl>(*form, "Image1");
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return image->visibleRegion().boundingRect().width() >= 240; }));
        // The files as an English-speaking user's spreadsheet reads them.
        form->session().numbers = NumberTexts(QLatin1Char('.'));
    }
    void click(QPoint at)
    {
        QTest::mouseMove(image, at);
        QTest::mouseClick(image, Qt::LeftButton, {}, at);
    }
    void useTool(const char* name)
    {
        QTest::mouseClick(child<QToolButton>(*form, name), Qt::LeftButton);
    }

    // A reference of 200 pixels for 12.5 µm, a polygon, a freehand outline,
    // two segments, a chain and an angle, all within 240 × 200 pixels.
    void drawEverything()
    {
        click({ 10, 190 });
        click({ 210, 190 });
        auto* calibration = form->findChild<QDialog*>("Form2");
        ASSERT_TRUE(calibration->isVisible());
        calibration->findChild<QLineEdit*>("strecke")->setText("12.5");
        calibration->findChild<QLineEdit*>("Einheit")->setText("µm");
        QTest::mouseClick(calibration->findChild<QPushButton*>("Button1"), Qt::LeftButton);

        useTool("flaechee");
        for (const QPoint at :
            { QPoint(20, 20), QPoint(80, 25), QPoint(70, 90), QPoint(30, 70), QPoint(20, 20) })
            click(at);
        useTool("flaecher");
        QTest::mouseMove(image, { 150, 20 });
        QTest::mousePress(image, Qt::LeftButton, {}, { 150, 20 });
        for (int i = 1; i <= 24; ++i) {
            const double a = 2 * M_PI * i / 24;
            QTest::mouseMove(
                image, QPoint(int(150 + 30 * std::sin(a) + (i % 3)), int(50 - 30 * std::cos(a))));
        }
        QTest::mouseRelease(image, Qt::LeftButton, {}, { 151, 21 });
        useTool("strecke");
        click({ 20, 120 });
        click({ 100, 150 });
        click({ 150, 100 });
        click({ 150, 180 });
        useTool("strecken");
        click({ 110, 110 });
        click({ 140, 130 });
        click({ 170, 115 });
        // The second click of a double click ends the chain.
        QTest::mouseClick(image, Qt::LeftButton, {}, { 170, 115 });
        useTool("winkel");
        click({ 200, 40 });
        click({ 180, 80 });
        click({ 225, 95 });
        // Counting points of a class and of none, taken turn about, so that
        // the class's points gather in a selection of two.
        // The list of classes outlives the window: made for the first picture.
        auto* classes = child<QListWidget>(*form, "klassen");
        if (classes->count() < 2) {
            QTest::keyClicks(child<QLineEdit>(*form, "klassenname"), "Kern");
            QTest::mouseClick(child<QPushButton>(*form, "klasseneu"), Qt::LeftButton);
        }
        ASSERT_EQ(classes->count(), 2);
        useTool("zaehlen");
        for (const auto& [at, row] :
            { std::pair { QPoint(60, 160), 1 }, { QPoint(5, 5), 0 }, { QPoint(233, 197), 1 } }) {
            QTest::mouseClick(classes->viewport(), Qt::LeftButton, {},
                classes->visualItemRect(classes->item(row)).center());
            click(at);
        }
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    void chooseEverything()
    {
        child<QAction>(*form, "Messgroessen1")->trigger();
        auto* dialog = child<QDialog>(*form, "TMessgroessen");
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            if (!box->isChecked())
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QTest::mouseClick(dialog->findChild<QPushButton*>("mg_ok"), Qt::LeftButton);
    }

    Exported measure(const char* picture, const QString& name)
    {
        Exported made;
        open(picture);
        drawEverything();
        chooseEverything();
        made.picture = testImage(picture);
        made.roiSet = path(name + ".zip");
        exportRoiSet(*form, made.roiSet);
        answerFileDialog(*form, "save", path(name + ".csv"));
        child<QAction>(*form, "ErgebnisseExport1")->trigger();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        Session& session = form->session();
        made.pixelSize
            = tableCalibration(session.table, session.currentUnit(), session.numbers).pixelSize;
        const QString csv = QString::fromUtf8(readFileBytes(path(name + ".csv")).mid(3));
        for (const QString& line : csv.split("\r\n", Qt::SkipEmptyParts))
            made.lines.push_back(line.split(u','));
        form.reset();
        return made;
    }

    std::unique_ptr<TForm1> form;
    ImageControl* image = nullptr;
};

// Columns whose values come from the ellipse fit or the moments: their sums
// may run in another order than ImageJ's.
bool looselyEqual(const QString& column)
{
    return column == "Major" || column == "Minor" || column == "Angle" || column == "AR"
        || column == "Round" || column == "Skew" || column == "Kurt" || column == "StdDev";
}

} // namespace

TEST_F(ResultsImageJ, EveryColumnOfEveryRowAgreesWithImageJsMeasure)
{
    if (const QString missing = imagej::missingTool(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is missing";
    const std::vector<Exported> pictures = { measure("real/cell.png", "grey"),
        measure("real/ihc.png", "rgb"), measure("real/cell16.tif", "wide") };
    QByteArray list;
    for (const Exported& picture : pictures)
        list += picture.picture.toUtf8() + '\t' + picture.roiSet.toUtf8() + '\t'
            + QByteArray::number(picture.pixelSize, 'g', 17) + '\n';
    writeFileBytes(path("pictures.txt"), list);
    const QString macro = path("measure.ijm");
    writeFileBytes(macro,
        "args = split(getArgument(), '|');\n"
        "pictures = split(File.openAsString(args[0]), '\\n');\n"
        "run('Set Measurements...', 'area mean standard modal min centroid center perimeter "
        "bounding fit shape feret\\'s integrated median skewness kurtosis display "
        "redirect=None decimal=9');\n"
        "out = '';\n"
        "for (p = 0; p < pictures.length; p++) {\n"
        "  fields = split(pictures[p], '\\t');\n"
        "  open(fields[0]);\n"
        "  setVoxelSize(parseFloat(fields[2]), parseFloat(fields[2]), 1, 'um');\n"
        "  roiManager('reset');\n"
        "  roiManager('Open', fields[1]);\n"
        "  out = out + 'picture\\t' + bitDepth() + '\\n';\n"
        // Measured one by one, each in a table of its own, so that a row has
        // the columns ImageJ gives its kind and no other rows' columns.
        "  for (i = 0; i < roiManager('count'); i++) {\n"
        "    roiManager('select', i);\n"
        "    name = getInfo('selection.name');\n"
        "    getSelectionCoordinates(xs, ys);\n"
        // Measure gives a selection of points a row for each, but without a
        // results window ImageJ's table keeps only the last: each point is
        // measured as a selection of its own.
        "    points = 1;\n"
        "    if (selectionType() == 10) points = xs.length;\n"
        "    for (j = 0; j < points; j++) {\n"
        "      run('Clear Results');\n"
        "      if (selectionType() == 10) makePoint(xs[j], ys[j]);\n"
        "      run('Measure');\n"
        "      headings = split(String.getResultsHeadings, '\\t');\n"
        "      line = name;\n"
        "      for (k = 0; k < headings.length; k++)\n"
        "        if (headings[k] != ' ' && headings[k] != 'Label')\n"
        "          line = line + '\\t' + headings[k] + '=' + String.format('%.17g', "
        "getResult(headings[k], 0));\n"
        "      out = out + line + '\\n';\n"
        "    }\n"
        "  }\n"
        "  close();\n"
        "}\n"
        "File.saveString(out, args[1]);\n");
    const std::optional<QString> answer = imagej::macroAnswer(
        macro, path("pictures.txt") + u'|' + path("imagej.txt"), path("imagej.txt"), 170);
    ASSERT_TRUE(answer);

    // ImageJ's rows, one list per picture: the label and each column's value.
    struct Row {
        QString label;
        std::map<QString, QString> values;
    };
    struct Table {
        int bitDepth = 0;
        std::vector<Row> rows;
    };
    std::vector<Table> tables;
    for (const QString& line : answer->split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList cells = line.split(u'\t');
        if (cells.at(0) == "picture") {
            tables.push_back({ cells.value(1).toInt(), {} });
        } else if (!tables.empty()) {
            Row row { cells.at(0), {} };
            for (const QString& cell : cells.mid(1))
                row.values[cell.section(u'=', 0, 0)] = cell.section(u'=', 1);
            tables.back().rows.push_back(std::move(row));
        }
    }
    const int depths[] = { 8, 24, 16 };
    int compared = 0;
    for (std::size_t p = 0; p < pictures.size(); ++p) {
        const Exported& ours = pictures[p];
        const Table& theirs = tables[p];
        SCOPED_TRACE(ours.picture.toStdString());
        EXPECT_EQ(theirs.bitDepth, depths[p]);
        const QStringList header = ours.lines.at(0);
        // The reference, the polygon, the outline, two segments, the chain,
        // the angle, three counting points.
        ASSERT_EQ(ours.lines.size(), 11u);
        ASSERT_EQ(theirs.rows.size(), 10u);
        // ImageJ's rows in the order of the ROI set, a selection of points
        // giving one for each; ours in the order of their numbers, the
        // points of a class under the name of their selection, in its order.
        std::map<QString, std::vector<std::size_t>> ourRowsOf;
        for (std::size_t line = 1; line < ours.lines.size(); ++line)
            ourRowsOf[ours.lines[line].at(1).left(4)].push_back(line);
        EXPECT_EQ(ourRowsOf["0007"], (std::vector<std::size_t> { 8, 10 }));
        EXPECT_EQ(ourRowsOf["0008"], (std::vector<std::size_t> { 9 }));
        for (std::size_t r = 0; r < theirs.rows.size(); ++r) {
            const Row& imagej = theirs.rows[r];
            std::vector<std::size_t>& named = ourRowsOf[imagej.label.left(4)];
            ASSERT_FALSE(named.empty()) << imagej.label.toStdString() << " is none of ours";
            const QStringList& row = ours.lines[named.front()];
            named.erase(named.begin());
            // The selection's name as ImageJ read it; its file holds the
            // name in Java's default encoding, which may have no "ä".
            EXPECT_TRUE(imagej.label.startsWith(row.at(1).left(5))) << imagej.label.toStdString();
            // Every column ImageJ reports for the selection, we report.
            for (const auto& [column, value] : imagej.values) {
                const int c = int(header.indexOf(column));
                const std::string what = row.at(1).toStdString() + " " + column.toStdString();
                ASSERT_GE(c, 3) << what << " is no column of ours";
                const QString& cell = row.value(c);
                ASSERT_FALSE(cell.isEmpty()) << what << ": ImageJ " << value.toStdString();
                ++compared;
                if (value == "NaN") {
                    EXPECT_EQ(cell, "NaN") << what;
                    continue;
                }
                bool ok = false;
                const double expected = value.toDouble(&ok);
                ASSERT_TRUE(ok) << what << ": " << value.toStdString();
                const double tolerance = looselyEqual(column) ? 1e-6 : 1e-9;
                EXPECT_NEAR(
                    cell.toDouble(), expected, tolerance * std::max(1.0, std::abs(expected)))
                    << what << ": ImageJ " << value.toStdString() << ", ours "
                    << cell.toStdString();
            }
            // And nothing ImageJ does not.
            for (int c = 4; c < header.size(); ++c)
                EXPECT_TRUE(row.value(c).isEmpty() || imagej.values.count(header[c]))
                    << row.at(1).toStdString() << " " << header[c].toStdString();
        }
    }
    EXPECT_GT(compared, 3 * (7 * 25 + 3 * 30));
}
