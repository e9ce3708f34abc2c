// The results panel through the window: its rows follow every change, a click
// selects, the choice of quantities keeps its own file, copy and CSV.
#include "analysis/samples.h"
#include "app/startup.h"
#include "files/measurementchoicefile.h"
#include "files/programfiles.h"
#include "files/textfile.h"
#include "model/numbertext.h"
#include "tests/app/measuringfixture.h"
#include "tests/app/translated.h"

#include <QAction>
#include <QClipboard>
#include <QDockWidget>
#include <QGuiApplication>
#include <QHeaderView>
#include <optional>

namespace {

using namespace mensorix;

class ResultsWindow : public Measuring {
protected:
    void SetUp() override
    {
        Measuring::SetUp();
        // 500 pixels for 50 µm, then segments of 50 and 5 pixels and a
        // square of 100 x 100 pixels.
        measureReference({ 100, 500 }, { 600, 500 });
        confirmCalibration("50", "µm", QString());
        segment({ 100, 100 }, { 130, 140 });
        segment({ 200, 100 }, { 203, 104 });
        closedPolygon({ { 300, 300 }, { 400, 300 }, { 400, 400 }, { 300, 400 } });
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    QDockWidget* panel() { return child<QDockWidget>(*form, "Messergebnisse"); }
    QTableView* view() { return child<QTableView>(*form, "ergebnistabelle"); }
    QStringList labels()
    {
        QStringList names;
        QAbstractItemModel* model = view()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names.append(model->index(row, 1).data().toString());
        return names;
    }
    QStringList header()
    {
        QStringList titles;
        QAbstractItemModel* model = view()->model();
        for (int c = 0; c < model->columnCount(); ++c)
            titles.append(model->headerData(c, Qt::Horizontal).toString());
        return titles;
    }
    // The panel's cell of the measurement named so, by column title.
    QString value(const QString& label, const QString& title)
    {
        QAbstractItemModel* model = view()->model();
        const int column = int(header().indexOf(title));
        const int row = int(labels().indexOf(label));
        if (column < 0 || row < 0)
            return QStringLiteral("<none>");
        return model->index(row, column).data().toString();
    }
    QStringList markedLabels()
    {
        QStringList names;
        for (const QModelIndex& index : view()->selectionModel()->selectedRows(1))
            names.append(index.data().toString());
        return names;
    }
    void clickRow(const QString& label)
    {
        const int row = int(labels().indexOf(label));
        ASSERT_GE(row, 0) << label.toStdString();
        view()->scrollTo(view()->model()->index(row, 1));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
            view()->visualRect(view()->model()->index(row, 1)).center());
    }
    QDialog* choiceDialog() { return child<QDialog>(*form, "TMessgroessen"); }
    // A click on the box's indicator, at its left.
    void clickBox(const char* name)
    {
        auto* box = choiceDialog()->findChild<QCheckBox*>(name);
        ASSERT_NE(box, nullptr) << name;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    QStringList checkedBoxes()
    {
        QStringList names;
        for (int g = 0; g < kMeasurementGroupCount; ++g) {
            const QString name
                = QStringLiteral("mg_") + QLatin1String(measurementGroupKey(MeasurementGroup(g)));
            auto* found = choiceDialog()->findChild<QCheckBox*>(name);
            EXPECT_NE(found, nullptr) << name.toStdString();
            if (found && found->isChecked())
                names.append(name);
        }
        return names;
    }
};

const QStringList kFirstRows
    = { "0000-Referenz", "0001-Strecke", "0002-Strecke", "0003-Eckige Fläche" };

TEST_F(ResultsWindow, RowsFollowDrawingEditingUndoAndDeletionAndAClickSelects)
{
    // Hidden until asked for; Ctrl+M shows what was drawn before.
    EXPECT_FALSE(panel()->isVisible());
    shortcut(Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_EQ(labels(), kFirstRows);
    EXPECT_EQ(header(),
        (QStringList {
            "Nr.", "Label", "Art", "Klasse", "Area", "Mean", "Min", "Max", "Angle", "Length" }));
    // 0.1 µm a pixel.
    EXPECT_EQ(value("0000-Referenz", "Length"), "50");
    EXPECT_EQ(value("0001-Strecke", "Length"), "5");
    EXPECT_EQ(value("0002-Strecke", "Length"), "0,5");
    EXPECT_EQ(value("0003-Eckige Fläche", "Area"), "100");
    EXPECT_EQ(value("0003-Eckige Fläche", "Length"), "");
    EXPECT_EQ(value("0003-Eckige Fläche", "Art"), "Eckige Fläche");

    useTool("strecke");
    segment({ 500, 100 }, { 500, 200 });
    EXPECT_EQ(labels(), kFirstRows + QStringList { "0004-Strecke" });
    EXPECT_EQ(value("0004-Strecke", "Length"), "10");
    EXPECT_EQ(value("0004-Strecke", "Angle"), "-90");
    // A typed end point.
    const int row = form->session().table.rows() - 2;
    ASSERT_EQ(cell(X1, row), "500");
    typeIntoCell(Y2, row, "300");
    EXPECT_EQ(value("0004-Strecke", "Length"), "20");
    shortcut(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(value("0004-Strecke", "Length"), "10");
    shortcut(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(labels(), kFirstRows);

    // A click on a row selects its measurement with the selection tool.
    clickRow("0002-Strecke");
    EXPECT_TRUE(child<QToolButton>(*form, "auswahl")->isChecked());
    const int selected = form->selection().selectedRow();
    ASSERT_GT(selected, 1);
    EXPECT_EQ(cell(Kind, selected), kindSeparateSegment);
    EXPECT_EQ(cell(X1, selected), "200");
    clickRow("0003-Eckige Fläche");
    EXPECT_EQ(cell(Kind, form->selection().selectedRow()), kindPolygonArea);
    clickRow("0001-Strecke");
    EXPECT_EQ(cell(X2, form->selection().selectedRow()), "130");
    // And the other way: what is selected on the picture is marked in the panel.
    press({ 201, 102 });
    ASSERT_EQ(cell(X1, form->selection().selectedRow()), "200");
    EXPECT_EQ(markedLabels(), QStringList { "0002-Strecke" });
    press({ 115, 120 });
    EXPECT_EQ(markedLabels(), QStringList { "0001-Strecke" });
    // Delete removes it; the others are numbered again.
    shortcut(Qt::Key_Delete);
    EXPECT_EQ(labels(), (QStringList { "0000-Referenz", "0001-Strecke", "0002-Eckige Fläche" }));
    EXPECT_EQ(value("0001-Strecke", "Length"), "0,5");
    shortcut(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(labels(), kFirstRows);

    // Closed, the panel misses changes; Ctrl+M brings it up to date.
    panel()->close();
    useTool("strecke");
    segment({ 500, 100 }, { 600, 100 });
    shortcut(Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_EQ(value("0004-Strecke", "Length"), "10");
    EXPECT_EQ(value("0004-Strecke", "Angle"), "0");

    // An imported ROI set adds its measurements, its reference as a segment.
    QString proposed;
    answerSave(path("set"), &proposed);
    trigger("ROIexport1");
    answerOpen(path("set.zip"));
    trigger("ROIimport1");
    EXPECT_EQ(labels().size(), 10);
    EXPECT_EQ(value("0005-Strecke", "Length"), "50");
    EXPECT_EQ(value("0008-Eckige Fläche", "Area"), "100");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(ResultsWindow, TheChoiceOfQuantitiesKeepsItsOwnFile)
{
    const QString file = path(kMeasurementChoiceFileName);
    const QString settings = path(kSettingsFileName);
    const bool settingsBefore = QFileInfo::exists(settings);
    const QByteArray settingsText = settingsBefore ? readFileBytes(settings) : QByteArray();
    trigger("Messergebnisse1");
    trigger("Messgroessen1");
    ASSERT_TRUE(choiceDialog()->isVisible());
    EXPECT_FALSE(choiceDialog()->isModal());
    EXPECT_EQ(checkedBoxes(), (QStringList { "mg_area", "mg_mean", "mg_min" }));

    // Cancelled: nothing changes, nothing is written.
    clickBox("mg_perimeter");
    QTest::mouseClick(choiceDialog()->findChild<QPushButton*>("mg_abbrechen"), Qt::LeftButton);
    EXPECT_FALSE(choiceDialog()->isVisible());
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(header().contains("Perim."));
    trigger("Messgroessen1");
    EXPECT_EQ(checkedBoxes(), (QStringList { "mg_area", "mg_mean", "mg_min" }));

    for (const char* name : { "mg_perimeter", "mg_area", "mg_shape", "mg_feret" })
        clickBox(name);
    QTest::mouseClick(choiceDialog()->findChild<QPushButton*>("mg_ok"), Qt::LeftButton);
    EXPECT_FALSE(choiceDialog()->isVisible());
    EXPECT_EQ(header(),
        (QStringList { "Nr.", "Label", "Art", "Klasse", "Mean", "Min", "Max", "Perim.", "Angle",
            "Circ.", "Feret", "FeretX", "FeretY", "FeretAngle", "MinFeret", "AR", "Round",
            "Solidity", "Length" }));
    // A square of 10 µm: a traced perimeter, corners cut.
    EXPECT_EQ(value("0003-Eckige Fläche", "Perim."),
        form->session().numbers.shown(0.1 * (400 - 4 * (2 - std::sqrt(2.0)))));
    EXPECT_EQ(value("0003-Eckige Fläche", "Solidity"), "1");
    EXPECT_EQ(value("0001-Strecke", "Solidity"), "NaN");
    const QByteArray written = readFileBytes(file);
    EXPECT_TRUE(written.contains("area=nein\r\n"));
    EXPECT_TRUE(written.contains("perimeter=ja\r\n"));
    EXPECT_EQ(readMeasurementChoice(file).chosen(MeasurementGroup::Feret), true);
    // The settings file keeps its lines.
    EXPECT_EQ(QFileInfo::exists(settings), settingsBefore);
    if (settingsBefore)
        EXPECT_EQ(readFileBytes(settings), settingsText);

    // The next window starts with the choice.
    form.reset();
    form = makeWindow();
    trigger("Messgroessen1");
    EXPECT_EQ(checkedBoxes(),
        (QStringList { "mg_mean", "mg_min", "mg_perimeter", "mg_shape", "mg_feret" }));
    QTest::mouseClick(choiceDialog()->findChild<QPushButton*>("mg_abbrechen"), Qt::LeftButton);

    // A damaged file reads as ImageJ's first choice, and OK writes it whole.
    form.reset();
    writeFileBytes(file, "perimeter=ja\r\nmean=vielleicht\r\n\xff\xfe");
    form = makeWindow();
    trigger("Messgroessen1");
    EXPECT_EQ(checkedBoxes(), (QStringList { "mg_area", "mg_mean", "mg_min" }));
    QTest::mouseClick(choiceDialog()->findChild<QPushButton*>("mg_ok"), Qt::LeftButton);
    EXPECT_EQ(readFileBytes(file), measurementChoiceText(MeasurementChoice()));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // A file that cannot be written: one message naming it; the choice holds
    // for this window (which has no picture, so no rows).
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir(dir.path()).mkdir(kMeasurementChoiceFileName));
    trigger("Messergebnisse1");
    trigger("Messgroessen1");
    clickBox("mg_median");
    QTest::mouseClick(choiceDialog()->findChild<QPushButton*>("mg_ok"), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(file))) << messages[0].toStdString();
    trigger("Messgroessen1");
    EXPECT_TRUE(checkedBoxes().contains("mg_median"));
}

// The interface's language names the kinds; the files keep ImageJ's names and
// the user's decimal separator.
class ResultsInLanguages : public ResultsWindow, public testing::WithParamInterface<Language> {
protected:
    void SetUp() override
    {
        // The window is built in the language, as main builds it.
        translated.emplace(GetParam());
        ResultsWindow::SetUp();
        if (GetParam() == Language::English)
            form->session().numbers = NumberTexts(QLatin1Char('.'));
        else
            form->session().numbers = NumberTexts(QLatin1Char(','));
    }
    void TearDown() override
    {
        form.reset();
        translated.reset();
        ResultsWindow::TearDown();
    }
    std::optional<Translated> translated;
};

TEST_P(ResultsInLanguages, CopyAndCsv)
{
    const bool english = GetParam() == Language::English;
    EXPECT_EQ(withoutAccessKey(child<QAction>(*form, "Messergebnisse1")->text()),
        english ? "Show measurement results" : "Messergebnisse anzeigen");
    EXPECT_EQ(withoutAccessKey(child<QAction>(*form, "ErgebnisseExport1")->text()),
        english ? "Export measurement results (CSV) ..." : "Messergebnisse exportieren (CSV) ...");
    trigger("Messergebnisse1");
    EXPECT_EQ(value("0003-Eckige Fläche", english ? "Kind" : "Art"),
        english ? "Polygon area" : "Eckige Fläche");
    EXPECT_EQ(value("0002-Strecke", "Length"), english ? "0.5" : "0,5");

    child<QPushButton>(*form, "ergebniskopieren")->click();
    const QStringList copied = QGuiApplication::clipboard()->text().split("\r\n");
    ASSERT_EQ(copied.size(), 6);
    EXPECT_EQ(copied[0], " \tLabel\tArt\tClass\tArea\tMean\tMin\tMax\tAngle\tLength");
    const QString half = english ? "0.5" : "0,5";
    EXPECT_TRUE(copied[3].startsWith("2\t0002-Strecke\tSeparate Strecke\t"))
        << copied[3].toStdString();
    EXPECT_TRUE(copied[3].endsWith("\t" + half)) << copied[3].toStdString();
    EXPECT_TRUE(copied[4].startsWith("3\t0003-Eckige Fläche\tEckige Fläche\t\t100\t"));

    QString proposed;
    answerSave(path("ergebnisse"), &proposed);
    trigger("ErgebnisseExport1");
    EXPECT_EQ(proposed, "hubble_deep_field_Ergebnisse.csv");
    const QByteArray bytes = readFileBytes(path("ergebnisse.csv"));
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF "));
    const QString csv = QString::fromUtf8(bytes.mid(3));
    const QStringList lines = csv.split("\r\n");
    ASSERT_EQ(lines.size(), 6) << csv.toStdString();
    const QChar separator = english ? u',' : u';';
    const QStringList titles { " ", "Label", "Art", "Class", "Area", "Mean", "Min", "Max", "Angle",
        "Length" };
    EXPECT_EQ(lines[0], titles.join(separator));
    EXPECT_TRUE(lines[3].endsWith(separator + half)) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].startsWith(
        QStringList { "3", "0003-Eckige Fläche", "Eckige Fläche", "", "100", "" }.join(separator)));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_P(ResultsInLanguages, ACountingPointIsNamedInTheLanguageAndGermanInTheCopy)
{
    const bool english = GetParam() == Language::English;
    trigger("Messergebnisse1");
    useTool("zaehlen");
    QTest::mouseMove(image, { 250, 450 });
    QTest::mouseClick(image, Qt::LeftButton, {}, { 250, 450 });
    EXPECT_EQ(
        value("0004-Zählpunkt", english ? "Kind" : "Art"), english ? "Count point" : "Zählpunkt");
    EXPECT_EQ(value("0004-Zählpunkt", "Area"), "0");
    child<QPushButton>(*form, "ergebniskopieren")->click();
    const QStringList copied = QGuiApplication::clipboard()->text().split("\r\n");
    ASSERT_EQ(copied.size(), 7);
    EXPECT_TRUE(copied[5].startsWith("4\t0004-Zählpunkt\tZählpunkt\t\t0\t"))
        << copied[5].toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, ResultsInLanguages,
    testing::Values(Language::German, Language::English),
    [](const testing::TestParamInfo<Language>& info) {
        return info.param == Language::English ? std::string("English") : std::string("German");
    });

} // namespace

// Counting points made with the tool: a row each, numbered as the ROI export
// numbers them, named after the selection it gathers their class's points
// in, with their class and the grey value of their pixel; Shift+click
// removes the point and its row.
TEST_F(ResultsWindow, CountingPointsHaveARowEachWithTheirClass)
{
    shortcut(Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(panel()->isVisible());
    auto* field = child<QLineEdit>(*form, "klassenname");
    QTest::keyClicks(field, "Kern");
    QTest::mouseClick(child<QPushButton>(*form, "klasseneu"), Qt::LeftButton);
    auto* classes = child<QListWidget>(*form, "klassen");
    const auto chooseClass = [&](int row) {
        QTest::mouseClick(classes->viewport(), Qt::LeftButton, {},
            classes->visualItemRect(classes->item(row)).center());
    };
    useTool("zaehlen");
    const auto count = [&](QPoint at, Qt::KeyboardModifiers held = {}) {
        QTest::mouseMove(image, at);
        QTest::mouseClick(image, Qt::LeftButton, held, at);
    };
    chooseClass(1);
    count({ 150, 250 });
    count({ 450, 150 });
    chooseClass(0);
    count({ 250, 450 });
    chooseClass(1);
    count({ 550, 250 });
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    QAbstractItemModel* model = view()->model();
    const auto column = [&](const QString& title) {
        QStringList cells;
        const int c = int(header().indexOf(title));
        for (int row = int(kFirstRows.size()); row < model->rowCount(); ++row)
            cells.append(c < 0 ? QStringLiteral("<none>") : model->index(row, c).data().toString());
        return cells;
    };
    EXPECT_EQ(labels(),
        kFirstRows
            + (QStringList {
                "0004-Zählpunkt", "0004-Zählpunkt", "0006-Zählpunkt", "0004-Zählpunkt" }));
    EXPECT_EQ(column("Nr."), (QStringList { "4", "5", "6", "7" }));
    EXPECT_EQ(column("Klasse"), (QStringList { "Kern", "Kern", "", "Kern" }));
    EXPECT_EQ(column("Art"), QStringList(4, "Zählpunkt"));
    EXPECT_EQ(column("Area"), QStringList(4, "0"));
    // One pixel: its grey value is mean, minimum and maximum.
    const PictureSamples samples(form->session().measuringSamples());
    QStringList grey;
    for (const QPoint at :
        { QPoint(150, 250), QPoint(450, 150), QPoint(250, 450), QPoint(550, 250) })
        grey.append(form->session().numbers.real(samples.binned(at.x(), at.y()), 15));
    ASSERT_GT(QSet<QString>(grey.cbegin(), grey.cend()).size(), 1) << "pixels of one value";
    EXPECT_EQ(column("Mean"), grey);
    EXPECT_EQ(column("Min"), grey);
    EXPECT_EQ(column("Max"), grey);

    count({ 452, 151 }, Qt::ShiftModifier);
    EXPECT_EQ(labels(),
        kFirstRows + (QStringList { "0004-Zählpunkt", "0005-Zählpunkt", "0004-Zählpunkt" }));
    EXPECT_EQ(column("Nr."), (QStringList { "4", "5", "6" }));
    EXPECT_EQ(column("Klasse"), (QStringList { "Kern", "", "Kern" }));
    EXPECT_EQ(column("Mean"), (QStringList { grey[0], grey[2], grey[3] }));
    // A click on a point's row selects that point.
    clickRow("0005-Zählpunkt");
    const int selected = form->selection().selectedRow();
    ASSERT_GT(selected, 1);
    EXPECT_EQ(cell(Kind, selected), kindCountPoint);
    EXPECT_EQ(cell(X1, selected), "250");
    EXPECT_EQ(markedLabels(), QStringList { "0005-Zählpunkt" });
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}
