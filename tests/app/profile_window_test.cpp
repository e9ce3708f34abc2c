// The line profile panel through the window: Ctrl+K on a drawn segment, its
// copy, CSV and PNG, and the profile following a segment dragged with the
// selection tool, in German and in English.
#include "analysis/lineprofile.h"
#include "app/plotview.h"
#include "app/profilepanel.h"
#include "app/startup.h"
#include "app/statisticspanel.h"
#include "files/textfile.h"
#include "output/profiletext.h"
#include "tests/app/measuringfixture.h"
#include "tests/app/translated.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QLineSeries>
#include <QValueAxis>
#include <optional>
#include <set>

using namespace mensorix;

namespace {

// The picture at 100 %: a table pixel is a display pixel. A reference of
// 900 pixels for 90 µm (0.1 µm a pixel) and two segments.
class ProfileWindow : public CalibratedMeasuring, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override
    {
        translated.emplace(GetParam());
        CalibratedMeasuring::SetUp();
        segment({ 120, 200 }, { 420, 260 });
        segment({ 300, 500 }, { 340, 420 });
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        panel = form->findChild<ProfilePanel*>("profil");
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        form.reset();
        translated.reset();
        CalibratedMeasuring::TearDown();
    }
    bool english() const { return GetParam() == Language::English; }

    // The segment of the table row, as the core profiles it on the picture's samples.
    std::vector<double> expectedValues(int row) const
    {
        const auto number = [&](int column) { return cell(column, row).toDouble(); };
        const Selection line { SelectionKind::StraightLine,
            { QPointF(number(X1), number(Y1)), QPointF(number(X2), number(Y2)) } };
        return lineProfile(PictureSamples(form->session().measuringSamples()), line, 0.1, "µm")
            .values;
    }
    PlotView* plot() const { return panel->findChild<PlotView*>("profilplot"); }
    QList<QPointF> plotted() const
    {
        const auto series = plot()->chart()->series();
        return series.isEmpty() ? QList<QPointF>() : static_cast<QLineSeries*>(series[0])->points();
    }

    std::optional<Translated> translated;
    ProfilePanel* panel = nullptr;
};

} // namespace

TEST_P(ProfileWindow, CtrlKPlotsTheLastSegmentAgainstTheCalibratedDistance)
{
    ASSERT_FALSE(panel->isVisible());
    EXPECT_EQ(
        child<QAction>(*form, "Linienprofil1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    shortcut(Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), english() ? "Line profile" : "Linienprofil");
    ASSERT_TRUE(panel->profile());
    // The last segment: from (300|500) to (340|420), about 89 pixels long.
    EXPECT_EQ(panel->profile()->firstRow, 3);
    EXPECT_EQ(child<QLabel>(*form, "profilname")->text(), "0002-Strecke");
    const std::vector<double> expected = expectedValues(3);
    ASSERT_EQ(expected.size(), 90u);
    EXPECT_EQ(panel->profile()->profile.values, expected);
    // The plot: a point a sample, a tenth of a µm apart, on titled axes.
    const QList<QPointF> points = plotted();
    ASSERT_EQ(points.size(), 90);
    EXPECT_DOUBLE_EQ(points[1].x(), 0.1);
    EXPECT_DOUBLE_EQ(points[89].x(), 8.9);
    EXPECT_DOUBLE_EQ(points[10].y(), expected[10]);
    EXPECT_EQ(plot()->xAxis()->titleText(), english() ? "Distance (µm)" : "Abstand (µm)");
    EXPECT_EQ(plot()->yAxis()->titleText(), english() ? "Grey value" : "Grauwert");
    EXPECT_LE(plot()->xAxis()->min(), 0);
    EXPECT_GE(plot()->xAxis()->max(), 8.9);
    EXPECT_GT(plot()->xAxis()->tickInterval(), 0);

    // The first segment selected with the selection tool is profiled instead.
    useTool("auswahl");
    moveTo({ 270, 230 });
    press({ 270, 230 });
    ASSERT_EQ(form->selection().selectedRow(), 2);
    shortcut(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(child<QLabel>(*form, "profilname")->text(), "0001-Strecke");
    EXPECT_EQ(panel->profile()->profile.values, expectedValues(2));
    EXPECT_EQ(panel->profile()->profile.values.size(), 307u);
}

TEST_P(ProfileWindow, TheProfileIsCopiedAndSavedAsCsvAndAsPicture)
{
    shortcut(Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(panel->profile());
    const LineProfile& profile = panel->profile()->profile;
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(child<QPushButton>(*form, "profilkopieren"), Qt::LeftButton);
    const QString copied = QGuiApplication::clipboard()->text();
    const QStringList lines = copied.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 90);
    // The distance, a TAB and the value, with the user's decimal separator.
    EXPECT_EQ(lines[1].section(u'\t', 0, 0), "0,1");
    EXPECT_EQ(lines[7].section(u'\t', 1, 1), form->session().numbers.exported(profile.values[7]));
    EXPECT_EQ(copied, profileClipboardText(profile, form->session().numbers));

    QString proposed;
    answerSave(path("profil"), &proposed);
    QTest::mouseClick(child<QPushButton>(*form, "profilcsv"), Qt::LeftButton);
    EXPECT_EQ(proposed, "hubble_deep_field_Profil.csv");
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QByteArray csv = readFileBytes(path("profil.csv"));
    EXPECT_EQ(csv, profileCsv(profile, form->session().numbers));
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"
                               "Abstand [µm];Grauwert\r\n0;"));

    answerSave(path("profil"), &proposed);
    QTest::mouseClick(child<QPushButton>(*form, "profilpng"), Qt::LeftButton);
    EXPECT_EQ(proposed, "hubble_deep_field_Profil.png");
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QImage picture(path("profil.png"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), plot()->size() * plot()->devicePixelRatio());
    // Not blank: the axes, their labels and the line in more than two colours.
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 3u);
    const QRgb corner = picture.pixel(0, 0);
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            differing += picture.pixel(x, y) != corner;
    EXPECT_GT(differing, picture.width() * 2);
}

TEST_P(ProfileWindow, TheProfileFollowsTheSegmentWhileItIsDragged)
{
    shortcut(Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(panel->profile()->firstRow, 3);
    useTool("auswahl");
    // The body of the first segment, grabbed and moved 40 pixels down.
    QTest::mouseMove(image, { 270, 230 });
    QTest::mousePress(image, Qt::LeftButton, {}, { 270, 230 });
    QTest::mouseEvent(QTest::MouseMove, image, Qt::NoButton, {}, { 270, 250 });
    QTest::mouseEvent(QTest::MouseMove, image, Qt::NoButton, {}, { 270, 270 });
    // Still held: the panel shows the segment where it is now.
    EXPECT_EQ(cell(Y1, 2), "240");
    EXPECT_EQ(panel->profile()->firstRow, 2);
    EXPECT_EQ(panel->profile()->profile.values, expectedValues(2));
    const QList<QPointF> points = plotted();
    ASSERT_EQ(points.size(), 307);
    EXPECT_DOUBLE_EQ(points[100].y(), expectedValues(2)[100]);
    QTest::mouseRelease(image, Qt::LeftButton, {}, { 270, 270 });
    EXPECT_EQ(panel->profile()->profile.values, expectedValues(2));
    // Undone, the segment and its profile are back.
    shortcut(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cell(Y1, 2), "200");
    EXPECT_EQ(panel->profile()->profile.values, expectedValues(2));
}

TEST_P(ProfileWindow, TheHistogramHasTitledAxes)
{
    child<QAction>(*form, "Statistikanzeigen1")->trigger();
    auto* histogram = form->findChild<HistogramView*>("histogramm");
    ASSERT_NE(histogram, nullptr);
    EXPECT_EQ(histogram->plot()->xAxis()->titleText(),
        english() ? "Single segment (µm)" : "Separate Strecke (µm)");
    EXPECT_EQ(histogram->plot()->yAxis()->titleText(), english() ? "Count" : "Anzahl");
    const std::vector<int>& counts = histogram->counts();
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 2);
    // The bars span the lengths, 8.9 to 30.7 µm.
    EXPECT_NEAR(histogram->plot()->xAxis()->min(), 8.944, 1e-3);
    EXPECT_NEAR(histogram->plot()->xAxis()->max(), 30.59, 1e-2);
}

// Before any line: the panel says what it needs and offers nothing to copy or save.
TEST_F(Measuring, CtrlKWithoutALineShowsAnEmptyProfile)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }));
    QTest::keyClick(form.get(), Qt::Key_K, Qt::ControlModifier);
    auto* panel = form->findChild<ProfilePanel*>("profil");
    ASSERT_TRUE(panel && panel->isVisible());
    EXPECT_FALSE(panel->profile());
    EXPECT_EQ(child<QLabel>(*form, "profilname")->text(),
        "Keine Strecke: Wählen Sie eine Strecke aus oder messen Sie eine.");
    for (const char* button : { "profilkopieren", "profilcsv", "profilpng" })
        EXPECT_FALSE(child<QPushButton>(*form, button)->isEnabled()) << button;
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, ProfileWindow,
    ::testing::Values(Language::German, Language::English),
    [](const auto& info) { return info.param == Language::German ? "German" : "English"; });
