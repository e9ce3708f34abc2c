// ImageJ ROI sets and GeoJSON through the window's menu, and the statistics
// panel that follows the table.
#include "files/textfile.h"
#include "model/numbertext.h"
#include "tests/app/measuringfixture.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QTableWidget>
#include <cmath>

namespace {

using namespace mensorix;

class InterchangeWindow : public Measuring {
protected:
    void SetUp() override
    {
        Measuring::SetUp();
        // 500 pixels for 50 µm, then two segments of 50 and 130 pixels and a
        // square of 100 x 100 pixels.
        measureReference({ 100, 500 }, { 600, 500 });
        confirmCalibration("50", "µm", QString());
        segment({ 100, 100 }, { 130, 140 });
        segment({ 200, 100 }, { 250, 220 });
        closedPolygon({ { 300, 300 }, { 400, 300 }, { 400, 400 }, { 300, 400 } });
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    QList<std::array<QString, 7>> rows() const { return form->session().measurementState().rows; }
    // The panel's figures of a kind, by column title.
    QString figure(const QString& kind, const QString& title)
    {
        auto* table = child<QTableWidget>(*form, "statistiktabelle");
        int column = -1;
        for (int c = 0; c < table->columnCount(); ++c)
            if (table->horizontalHeaderItem(c)->text() == title)
                column = c;
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == kind)
                return column >= 0 ? table->item(row, column)->text() : QString();
        return QStringLiteral("<no row>");
    }
};

TEST_F(InterchangeWindow, ExportsImportsAsOneUndoStepAndThePanelFollows)
{
    trigger("Statistikanzeigen1");
    auto* panel = child<QDockWidget>(*form, "Statistik1");
    ASSERT_TRUE(panel->isVisible());
    // 50 and 130 pixels at 0.1 µm a pixel; 10 000 pixels² at 0.01 µm².
    EXPECT_EQ(figure(kindSeparateSegment, "n"), "2");
    EXPECT_EQ(figure(kindSeparateSegment, "Mittelwert"), "9");
    EXPECT_EQ(figure(kindSeparateSegment, "Summe"), "18");
    EXPECT_EQ(figure(kindSeparateSegment, "Einheit"), "µm");
    // Shown with 4 significant digits; the clipboard has 10.
    EXPECT_EQ(figure(kindSeparateSegment, "Standardabweichung"), "5,657");
    EXPECT_EQ(figure(kindSeparateSegment, "Standardabweichung"),
        form->session().numbers.shown(std::sqrt(32.0)));
    EXPECT_EQ(figure(kindPolygonArea, "Summe"), "100");
    EXPECT_EQ(figure(kindPolygonArea, "Einheit"), "µm²");
    child<QPushButton>(*form, "statistikkopieren")->click();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("Eckige Fläche\t1\t100\t"));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(
        "Separate Strecke\t2\t9\t5,656854249\t9\t5\t13\t18\tµm"));
    EXPECT_EQ(child<QComboBox>(*form, "statistikart")->count(), 2);

    const auto before = rows();
    exportRoiSet(*form, path("set"));
    answerSave(path("messungen"));
    trigger("GeoJSONexport1");
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_TRUE(QFileInfo::exists(path("set.zip")));
    ASSERT_TRUE(QFileInfo::exists(path("messungen.geojson")));

    for (const char* file : { "set.zip", "messungen.geojson" }) {
        answerOpen(path(file));
        trigger(QByteArray(file).endsWith(".zip") ? "ROIimport1" : "GeoJSONimport1");
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        // The set's reference, the image having one, comes as a segment of its
        // ends; the measurements follow as they were.
        const auto after = rows();
        auto measured = before;
        while (!measured.isEmpty() && measured.last() == std::array<QString, 7> {})
            measured.removeLast();
        const int added = int(measured.size());
        ASSERT_EQ(after.size(), 2 * measured.size() + 1) << file;
        EXPECT_EQ(after[added][Kind], kindSeparateSegment);
        for (int column = X1; column <= Y2; ++column)
            EXPECT_EQ(after[added][column], measured[0][column]);
        for (int row = 1; row < measured.size(); ++row)
            EXPECT_EQ(after[added + row], measured[row]) << file << " row " << row;
        EXPECT_EQ(after.last(), (std::array<QString, 7> {}));
        EXPECT_EQ(figure(kindSeparateSegment, "n"), "5") << file;
        EXPECT_EQ(figure(kindPolygonArea, "Summe"), "200") << file;
        trigger("Rueckgaengig1");
        EXPECT_EQ(rows(), before) << file;
        EXPECT_EQ(figure(kindSeparateSegment, "n"), "2") << file;
    }
}

TEST_F(InterchangeWindow, ADamagedFileGivesOneMessageNamingItAndChangesNothing)
{
    const auto before = rows();
    writeFileBytes(path("kaputt.zip"), QByteArrayLiteral("PK\x03\x04 abgeschnitten"));
    writeFileBytes(path("falsch.geojson"), QByteArrayLiteral(R"({"type":"Topology"})"));
    answerOpen(path("kaputt.zip"));
    trigger("ROIimport1");
    answerOpen(path("falsch.geojson"));
    trigger("GeoJSONimport1");
    ASSERT_EQ(messages.size(), 2) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(path("kaputt.zip"))));
    EXPECT_TRUE(messages[1].contains(QDir::toNativeSeparators(path("falsch.geojson"))));
    EXPECT_EQ(rows(), before);
    EXPECT_FALSE(child<QAction>(*form, "Rueckgaengig1")->text().contains("öffnen"));
}

TEST_F(InterchangeWindow, TheCsvExportWritesTheSummaryBesideIt)
{
    answerSave(path("werte.csv"));
    trigger("CSVexport1");
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QString summary = QString::fromUtf8(fileBytes(path("werte-statistik.csv")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Separate Strecke;2;9;")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Eckige Fläche;1;100;;100;100;100;100;µm²")));
    // The measurement file keeps one line per measurement.
    EXPECT_EQ(QString::fromUtf8(fileBytes(path("werte.csv"))).count("\r\n"), 5);
}

} // namespace
