// What a user can type, paste or keep in a cell that the program cannot use:
// each redraw reports it once, nothing is half stored, and putting the text right
// makes the program draw again.
#include "tests/app/measuringfixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>

namespace {

using namespace mensorix;

const QRgb kRed = qRgb(255, 0, 0);

class HostileInput : public Measuring {
protected:
    void SetUp() override
    {
        Measuring::SetUp();
        form->session().measurementColor = 0x000000FF; // red, easy to find on the dark sky
        // Reference of 10 pixels for 9 µm, then a segment of 300 pixels: 270 µm.
        measureReference({ 100, 100 }, { 110, 100 });
        confirmCalibration("9", "µm", QString());
        useTool("strecke");
        segment({ 100, 200 }, { 400, 200 });
        ASSERT_EQ(cell(RealLength, 2), "270");
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    void redraw() { QTest::mouseClick(child<QToolButton>(*form, "ansicht100vh"), Qt::LeftButton); }

    bool segmentIsDrawn() const { return image->picture().pixel(250, 200) == kRed; }

    void expectNoInfinityOrNaN() const
    {
        for (int row = 0; row < form->session().table.rows(); ++row) {
            for (int column = 0; column < 7; ++column) {
                const QString text = cell(column, row).toLower();
                EXPECT_FALSE(text.contains("inf") || text.contains("nan"))
                    << "row " << row << " column " << column << ": " << text.toStdString();
            }
        }
    }
};

// Cells the grid does not refuse (an empty coordinate, a number too large for
// the arithmetic) or that come from elsewhere (a pasted table) report at each
// redraw until they are put right.
TEST_F(HostileInput, CellsNoRedrawCanReadAreReportedOncePerRedrawUntilPutRight)
{
    ASSERT_TRUE(segmentIsDrawn());
    const struct {
        int column, row;
        const char* text;
        const char* message;
        bool typed;
    } cases[] = {
        { Y1, 2, "abc", "'abc' ist kein gültiger Integerwert", false },
        { X2, 2, "99999999999", "'99999999999' ist kein gültiger Integerwert", false },
        { Y1, 2, "", "'' ist kein gültiger Integerwert", true },
        { Y2, 2, "2e3", "'2e3' ist kein gültiger Integerwert", false },
        // 1.7e308 µm for 10 pixels: the 300 pixels of the segment overflow.
        { RealLength, 1, "1,7e308", "Gleitkommaüberlauf", true },
        { RealLength, 1, "1e999", "'1e999' ist kein gültiger Gleitkommawert", false },
        { RealLength, 1, "9 µm", "'9 µm' ist kein gültiger Gleitkommawert", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString before = cell(c.column, c.row);
        if (c.typed)
            typeIntoCell(c.column, c.row, QString::fromUtf8(c.text));
        else
            form->session().table.setCell(c.column, c.row, QString::fromUtf8(c.text));
        messages.clear();
        redraw();
        ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.message)))
            << messages[0].toStdString();
        redraw();
        EXPECT_EQ(messages.size(), 2);
        // The failed pass wrote no value: the segment keeps the last good ones.
        EXPECT_EQ(cell(Distance, 2), "300");
        EXPECT_EQ(cell(RealLength, 2), "270");
        expectNoInfinityOrNaN();

        typeIntoCell(c.column, c.row, before);
        messages.clear();
        redraw();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_TRUE(segmentIsDrawn());
        EXPECT_EQ(cell(RealLength, 2), "270");
    }
}

TEST_F(HostileInput, KindWithExtraBlanksIsNoKindAndTheOtherRowsStillDraw)
{
    // The kind column cannot be typed into; a pasted table or an old file can hold it.
    useTool("pfeil");
    segment({ 100, 400 }, { 400, 400 });
    form->session().table.setCell(Kind, 2, " Separate Strecke ");
    messages.clear();
    redraw();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_FALSE(segmentIsDrawn());
    EXPECT_EQ(image->picture().pixel(250, 400), kRed);
}

TEST_F(HostileInput, PastedScaleBarLengthThatIsNoNumberIsRefusedVisiblyNotAHalfBar)
{
    auto* length = child<QLineEdit>(*form, "massstab");
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    length->setFocus();
    length->selectAll();
    QGuiApplication::clipboard()->setText("12a");
    messages.clear();
    QTest::keyClick(length, Qt::Key_V, Qt::ControlModifier);
    // The key filter does not see pasted text; the field keeps it, marked, and
    // one message names the field.
    EXPECT_EQ(length->text(), "12a");
    EXPECT_TRUE(length->property("refused").toBool());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Maßstabsbalkens \u201E12a\u201C ist keine Zahl"))
        << messages[0].toStdString();
    // Other redraws go on without a bar and without a message.
    redraw();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(segmentIsDrawn());
    const QImage plain = image->picture();

    length->selectAll();
    QTest::keyClicks(length, "100");
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(length->property("refused").toBool());
    EXPECT_TRUE(segmentIsDrawn());
    // 100 µm at 0.9 µm per pixel: a bar of 111 pixels, 30 pixels above the
    // bottom, moved left as far as its label needs.
    const auto barPixels = [](const QImage& picture) {
        int count = 0;
        for (int x = picture.width() - 200; x < picture.width() - 40; ++x)
            count += picture.pixel(x, picture.height() - 30) == kRed;
        return count;
    };
    EXPECT_GE(barPixels(image->picture()), 111);
    EXPECT_EQ(barPixels(plain), 0);
}

} // namespace

namespace {

TEST_F(MainWindowTest, DamagedProgramFilesAreReportedAtStartAndTheScaleFileSurvivesShutdown)
{
    // A settings file of binary junk and a scale file cut by a NUL in its fourth line.
    putFile(path("Einstellungen.ini"), QByteArray("\x01\xFE\x7F\x90junk\r\n").repeated(14));
    const QByteArray scales("Lupe\r\n12\r\nmm\r\nObj\0ektiv\r\n40\r\n\xB5m\r\n", 32);
    putFile(path("Massstaebe.txt"), scales);
    {
        auto form = makeWindow();
        ASSERT_EQ(messages.size(), 2) << messages.join('\n').toStdString();
        EXPECT_TRUE(messages.join('\n').contains("Massstaebe.txt"));
        EXPECT_TRUE(messages.join('\n').contains("Einstellungen.ini"));
        // What could be read is in use; the rest has its initial value.
        EXPECT_EQ(child<QSlider>(*form, "linienstaerke")->value(), 2);
        QStringList listed;
        for (int i = 0; i < child<QListWidget>(*form, "massstabsliste")->count(); ++i)
            listed << child<QListWidget>(*form, "massstabsliste")->item(i)->text();
        EXPECT_EQ(listed, QStringList({ "Lupe", "Messung durchführen ...", "Obj" }));
        messages.clear();
        form->close();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
    EXPECT_EQ(fileBytes(path("Massstaebe.txt")), scales);
    // The settings file holds the values in use again.
    EXPECT_TRUE(
        fileBytes(path("Einstellungen.ini")).startsWith("Referenzstrecke anzeigen?\r\n0\r\n"));
}

TEST_F(MainWindowTest, StoredScaleWhoseLengthIsNoNumberIsReportedAndAnotherOneStillApplies)
{
    putFile(path("Massstaebe.txt"), "Kaputt\r\nabc\r\n\xb5m\r\nLupe\r\n12\r\nmm\r\n");
    auto form = makeWindow();
    openThroughDialog(*form, testImage("real/coins.bmp"));
    auto* list = child<QListWidget>(*form, "massstabsliste");
    const auto choose = [&](const char* name) {
        QListWidgetItem* item = list->findItems(name, Qt::MatchExactly).constFirst();
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    };
    // The scale bar reads the stored length.
    child<QLineEdit>(*form, "massstab")->setText("10");
    messages.clear();
    choose("Kaputt");
    ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages[0].contains("'abc' ist kein gültiger Gleitkommawert"))
        << messages[0].toStdString();

    messages.clear();
    choose("Lupe");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(form->session().table.cell(RealLength, 1), "12");
    EXPECT_EQ(form->session().currentUnit(), "mm");
}

// A pasted text longer than a measurement file holds is refused with one
// message, so that every file the window writes reads back.
TEST_F(HostileInput, ATextLabelLongerThanAFileHoldsIsRefusedWithOneMessage)
{
    const int rows = form->session().table.rows();
    useTool("texteinfuegen");
    press({ 300, 300 });
    auto* dialog = form->findChild<QDialog*>("Form3");
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPlainTextEdit*>("RichEdit1")->setPlainText(QString(70000, QLatin1Char('x')));
    QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages[0].contains("höchstens 65536 Zeichen")) << messages[0].toStdString();
    EXPECT_EQ(form->session().table.rows(), rows);
    EXPECT_TRUE(form->isVisible());
}

} // namespace
