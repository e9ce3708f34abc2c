// Counts that leave the window: a measurement file, an ImageJ ROI set and a
// GeoJSON file saved by the window give the same counts per class on the
// terminal (mensorix --count), and the window reads the classes back from them.
#include "tests/app/measuringfixture.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTableWidget>

namespace {

using namespace mensorix;

class CountingFiles : public Measuring {
protected:
    void SetUp() override
    {
        Measuring::SetUp();
        makeClass("Kern");
        makeClass("Zelle");
        auto* list = child<QListWidget>(*form, "klassen");
        useTool("zaehlen");
        for (const auto& [entry, points] : std::vector<std::pair<int, std::vector<QPoint>>> {
                 { 1, { { 100, 100 }, { 150, 100 }, { 200, 100 } } },
                 { 2, { { 100, 200 }, { 150, 200 } } }, { 0, { { 100, 300 } } } }) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                list->visualItemRect(list->item(entry)).center());
            for (const QPoint at : points) {
                moveTo(at);
                press(at);
            }
        }
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
    void makeClass(const QString& name)
    {
        auto* field = child<QLineEdit>(*form, "klassenname");
        field->clear();
        QTest::keyClicks(field, name);
        QTest::mouseClick(child<QPushButton>(*form, "klasseneu"), Qt::LeftButton);
    }
    void answer(TForm1& window, const char* dialogName, const QString& file)
    {
        auto* dialog = window.findChild<QFileDialog*>(QString::fromUtf8(dialogName));
        QTimer::singleShot(0, dialog, [dialog, file] {
            if (QWidget* focused = dialog->focusWidget())
                focused->clearFocus();
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        });
    }
    void trigger(TForm1& window, const char* name)
    {
        window.findChild<QAction*>(QString::fromUtf8(name))->trigger();
    }
    // The program on the terminal, in another number locale than the window's.
    QString counted(const QStringList& files, int* exitCode = nullptr)
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LANGUAGE", "de");
        environment.insert("LC_ALL", "C");
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(MENSORIX_PROGRAM), QStringList { "--count" } + files);
        EXPECT_TRUE(program.waitForFinished(60000));
        if (exitCode)
            *exitCode = program.exitCode();
        return QString::fromUtf8(program.readAllStandardOutput());
    }
    static QString expected(const QString& file)
    {
        return file + ",Ohne Klasse,1,1\n" + file + ",Kern,3,3\n" + file + ",Zelle,2,2\n" + file
            + ",Gesamt,6,6\n";
    }
};

TEST_F(CountingFiles, TheTerminalCountsWhatTheWindowSavedAndTheWindowReadsItBack)
{
    answer(*form, "save", path("zaehlung.mxm"));
    trigger(*form, "Messungenspeichern1");
    answer(*form, "save", path("zaehlung"));
    trigger(*form, "ROIexport1");
    answer(*form, "save", path("zaehlung"));
    trigger(*form, "GeoJSONexport1");
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QString mxm = path("zaehlung.mxm");
    const QString roi = path("zaehlung.zip");
    const QString json = path("zaehlung.geojson");
    for (const QString& file : { mxm, roi, json })
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();

    int exitCode = -1;
    EXPECT_EQ(counted({ mxm, roi, json }, &exitCode),
        "Datei,Klasse,Zählpunkte,Messungen\n" + expected(mxm) + expected(roi) + expected(json));
    EXPECT_EQ(exitCode, 0);
    // A file that is none of them is named, and the others are counted.
    putFile(path("notiz.txt"), "Kern\n");
    EXPECT_EQ(counted({ path("notiz.txt"), mxm }, &exitCode),
        "Datei,Klasse,Zählpunkte,Messungen\n" + expected(mxm));
    EXPECT_EQ(exitCode, 1);

    // Another computer, without the classes, imports both files onto the picture.
    form->close();
    form.reset();
    ASSERT_TRUE(QFile::remove(path("Klassen.txt")));
    for (const bool roiSet : { true, false }) {
        SCOPED_TRACE(roiSet ? "ROI set" : "GeoJSON");
        auto window = makeWindow();
        openThroughDialog(*window, testImage("real/hubble_deep_field.jpg"));
        answer(*window, "open", roiSet ? roi : json);
        trigger(*window, roiSet ? "ROIimport1" : "GeoJSONimport1");
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        const ClassList& classes = window->session().classes;
        ASSERT_EQ(classes.count(), 3);
        EXPECT_EQ(classes.at(1), (MeasurementClass { "Kern", QColor(0xe6, 0x19, 0x4b) }));
        EXPECT_EQ(classes.at(2), (MeasurementClass { "Zelle", QColor(0x3c, 0xb4, 0x4b) }));
        QMap<QString, int> points;
        const MeasurementTable& table = window->session().table;
        for (int row = 2; row < table.rows(); ++row)
            if (table.cell(Kind, row) == kindCountPoint)
                ++points[table.measurementClass(table.idOfGroup(row))];
        EXPECT_EQ(points, (QMap<QString, int> { { "", 1 }, { "Kern", 3 }, { "Zelle", 2 } }));
        // Undoing the import takes its classes with it.
        window->findChild<QAction*>("Rueckgaengig1")->trigger();
        EXPECT_EQ(window->session().classes.count(), 1);
        window->close();
    }
}

// The statistics panel counts the points of each class as they are set, and
// the CSV export's statistics file holds the same figures.
TEST_F(CountingFiles, ThePanelAndTheStatisticsFileCountPerClass)
{
    trigger(*form, "Statistikanzeigen1");
    auto* panel = child<QDockWidget>(*form, "Statistik1");
    ASSERT_TRUE(panel->isVisible());
    auto* table = child<QTableWidget>(*form, "statistiktabelle");
    const auto lines = [table] {
        QStringList shown;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 3; ++column)
                cells.append(table->item(row, column)->text());
            shown.append(cells.join(u'|'));
        }
        return shown;
    };
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Klasse");
    EXPECT_EQ(lines(),
        QStringList({ "Ohne Klasse|Zählpunkt|1", "Kern|Zählpunkt|3", "Zelle|Zählpunkt|2",
            "Gesamt|Zählpunkt|6" }));
    EXPECT_EQ(child<QComboBox>(*form, "statistikart")->count(), 0) << "counts have no histogram";
    // Live: one more point of "Ohne Klasse".
    moveTo({ 400, 300 });
    press({ 400, 300 });
    EXPECT_EQ(lines().first(), "Ohne Klasse|Zählpunkt|2");
    EXPECT_EQ(lines().last(), "Gesamt|Zählpunkt|7");

    answer(*form, "save", path("werte.csv"));
    trigger(*form, "CSVexport1");
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QString summary = QString::fromUtf8(fileBytes(path("werte-statistik.csv")));
    EXPECT_TRUE(fileBytes(path("werte-statistik.csv")).startsWith("\xEF\xBB\xBFKlasse;Art;n;"));
    EXPECT_TRUE(summary.contains(QStringLiteral("\r\nKern;Zählpunkt;3;;;;;;;\r\n")));
    EXPECT_TRUE(summary.contains(QStringLiteral("\r\nGesamt;Zählpunkt;7;;;;;;;\r\n")));
    const QString values = QString::fromUtf8(fileBytes(path("werte.csv")));
    EXPECT_TRUE(values.contains(QStringLiteral(";Text;Klasse\r\n")));
    EXPECT_TRUE(values.contains(QStringLiteral(";Zählpunkt;;;;(100|200);;Zelle\r\n")));
}

} // namespace
