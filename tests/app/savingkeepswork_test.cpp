// Saving never replaces a file without asking, names files after the image,
// starts where the user saved last, never leaves a dialog waiting behind
// another, and can write the picture's own size; the window shows what Delete
// and Ctrl+C act on and whether the measurements are in a file.
#include "app/desktopopener.h"
#include "app/workprogress.h"
#include "output/clipboardtext.h"
#include "session/document.h"
#include "support/filesizelimit.h"
#include "tests/app/measuringfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSlider>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

using namespace mensorix;

const QString kTitle = QStringLiteral("Talbreks Mensorix 0.9.2");

class SavingKeepsWork : public CalibratedMeasuring {
protected:
    void TearDown() override
    {
        setDesktopOpener({});
        WorkProgress::setLargePicturePixels(kLargePicture);
        CalibratedMeasuring::TearDown();
    }

    QFileDialog* saveDialog() { return child<QFileDialog>(*form, "save"); }

    // Types the name and presses Save as a user does, so that the dialog's own
    // checks run; its question about replacing a file gets the answer given.
    // A "No" leaves the dialog open, and the user then cancels it.
    void answerSaveDialog(
        const QString& name, QMessageBox::StandardButton replace = QMessageBox::Yes, int size = -1)
    {
        QFileDialog* dialog = saveDialog();
        replaceQuestion.clear();
        QTimer::singleShot(0, dialog, [this, dialog, name, replace, size] {
            proposed = dialog->selectedFiles().value(0);
            proposedFolder = dialog->directory().absolutePath();
            sizes.clear();
            auto* sizeChoice = dialog->findChild<QComboBox*>("groesse");
            if (sizeChoice->isVisible()) {
                for (int i = 0; i < sizeChoice->count(); ++i)
                    sizes.append(sizeChoice->itemText(i));
                proposedSize = sizeChoice->currentIndex();
                if (size >= 0)
                    sizeChoice->setCurrentIndex(size);
            }
            if (QWidget* focused = dialog->focusWidget())
                focused->clearFocus();
            dialog->selectFile(name);
            QTimer::singleShot(0, dialog, [this, replace] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    replaceQuestion = box->text();
                    box->button(replace)->click();
                }
            });
            static_cast<QDialog*>(dialog)->accept(); // the file dialog's own checks
            if (dialog->isVisible())
                dialog->reject();
        });
    }
    void cancelSaveDialog()
    {
        QFileDialog* dialog = saveDialog();
        QTimer::singleShot(0, dialog, [this, dialog] {
            proposed = dialog->selectedFiles().value(0);
            proposedFolder = dialog->directory().absolutePath();
            dialog->reject();
        });
    }
    void saveImage() { QTest::mouseClick(child<QToolButton>(*form, "speichern2"), Qt::LeftButton); }
    void trigger(const char* action) { form->findChild<QAction*>(action)->trigger(); }

    const qint64 kLargePicture = WorkProgress::largePicturePixels();
    QString proposed;
    QString proposedFolder;
    QStringList sizes;
    int proposedSize = -1;
    QString replaceQuestion;
};

TEST_F(SavingKeepsWork, EverySaveDialogAsksBeforeReplacingAFileNamingIt)
{
    // A length and a width, so that the quotient report has a pair.
    segment({ 100, 200 }, { 400, 200 });
    segment({ 100, 300 }, { 200, 300 });
    const struct {
        const char* what;
        std::function<void()> save;
        const char* typed;
        const char* written;
    } cases[] = {
        { "measured image", [this] { saveImage(); }, "Messbild", "Messbild.bmp" },
        { "measured image as JPEG", [this] { saveImage(); }, "bild.jpg", "bild.jpg" },
        { "CSV", [this] { trigger("CSVexport1"); }, "werte", "werte.csv" },
        { "measurements", [this] { trigger("Messungenspeichern1"); }, "m", "m.mxm" },
        { "lengths",
            [this] { child<QToolButton>(*form, "ToolButton7")->defaultAction()->trigger(); },
            "laengen.txt", "laengen.txt" },
        { "quotient report",
            [this] {
                QTest::mouseClick(child<QToolButton>(*form, "ToolButton13"), Qt::LeftButton);
            },
            "bericht", "bericht.txt" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString written = path(QString::fromUtf8(c.written));
        putFile(written, "alt");
        for (const QMessageBox::StandardButton answer : { QMessageBox::No, QMessageBox::Yes }) {
            answerSaveDialog(path(QString::fromUtf8(c.typed)), answer);
            c.save();
            EXPECT_TRUE(replaceQuestion.contains(QString::fromUtf8(c.written)))
                << replaceQuestion.toStdString();
            EXPECT_EQ(fileBytes(written) == "alt", answer == QMessageBox::No);
        }
        // A new name is written without a question.
        QFile::remove(written);
        answerSaveDialog(path(QString::fromUtf8(c.typed)));
        c.save();
        EXPECT_TRUE(replaceQuestion.isEmpty());
        EXPECT_TRUE(QFile::exists(written));
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
}

// On a full disk no save is reported done: one message names the file and the
// system's reason, the old file stays (the CSV's statistics file with it), no
// temporary is left and nothing is opened.
TEST_F(SavingKeepsWork, OnAFullDiskEverySaveFailsWithOneMessageAndKeepsTheOldFiles)
{
    segment({ 100, 200 }, { 400, 200 });
    segment({ 100, 300 }, { 200, 300 });
    child<QCheckBox>(*form, "Messbilddateioeffnen")->setChecked(true);
    child<QCheckBox>(*form, "Messwertdateioeffnen")->setChecked(true);
    QStringList opened;
    setDesktopOpener([&](const QUrl& file) {
        opened.append(file.toLocalFile());
        return true;
    });
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    const struct {
        const char* what;
        std::function<void()> save;
        const char* typed;
        QStringList written;
    } cases[] = {
        { "measured image", [this] { saveImage(); }, "Messbild", { "Messbild.bmp" } },
        { "measured image as JPEG", [this] { saveImage(); }, "bild.jpg", { "bild.jpg" } },
        { "measured image as TIFF", [this] { saveImage(); }, "m.tif", { "m.tif" } },
        { "CSV", [this] { trigger("CSVexport1"); }, "werte",
            { "werte.csv", "werte-statistik.csv" } },
        { "measurements", [this] { trigger("Messungenspeichern1"); }, "m", { "m.mxm" } },
        { "ROI set", [this] { trigger("ROIexport1"); }, "rois.zip", { "rois.zip" } },
        { "GeoJSON", [this] { trigger("GeoJSONexport1"); }, "formen.geojson",
            { "formen.geojson" } },
        { "lengths",
            [this] { child<QToolButton>(*form, "ToolButton7")->defaultAction()->trigger(); },
            "laengen.txt", { "laengen.txt" } },
        { "quotient report",
            [this] {
                QTest::mouseClick(child<QToolButton>(*form, "ToolButton13"), Qt::LeftButton);
            },
            "bericht", { "bericht.txt" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : c.written)
            putFile(path(name), "alt");
        const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        messages.clear();
        answerSaveDialog(path(QString::fromUtf8(c.typed)));
        {
            const FileSizeLimit full(10);
            c.save();
        }
        // The recovery file may not fit either; it is told once, on its own.
        QStringList saving;
        for (const QString& message : messages)
            if (!message.contains(QDir::toNativeSeparators(defaultRecoveryDirectory())))
                saving.append(message);
        ASSERT_EQ(saving.size(), 1) << messages.join('\n').toStdString();
        EXPECT_TRUE(std::any_of(c.written.cbegin(), c.written.cend(), [&](const QString& name) {
            return saving[0].contains(
                QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(path(name))));
        })) << saving[0].toStdString();
        EXPECT_TRUE(saving[0].endsWith(reason)) << saving[0].toStdString();
        for (const QString& name : c.written)
            EXPECT_EQ(fileBytes(path(name)), "alt") << name.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
        EXPECT_TRUE(opened.isEmpty());
    }
}

// The CSV and its statistics file are replaced both or neither: with room on
// the disk for one of them, or when the statistics file's name is taken by a
// folder, the old CSV stays and no new one stands beside an old statistics file.
TEST_F(SavingKeepsWork, TheCsvAndItsStatisticsAreReplacedBothOrNeither)
{
    segment({ 100, 200 }, { 400, 200 });
    answerSaveDialog(path("werte"));
    trigger("CSVexport1");
    const QByteArray csv = fileBytes(path("werte.csv"));
    const QByteArray statistics = fileBytes(path("werte-statistik.csv"));
    segment({ 100, 300 }, { 200, 300 });
    const auto expectOldFiles = [&](const QString& failed) {
        EXPECT_EQ(fileBytes(path("werte.csv")), csv);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.constLast().contains(
            QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(path(failed)))))
            << messages.constLast().toStdString();
        messages.clear();
    };

    // The sizes of the new files, so that one of them fits on the disk.
    answerSaveDialog(path("probe"));
    trigger("CSVexport1");
    const qint64 newCsv = QFileInfo(path("probe.csv")).size();
    const qint64 newStatistics = QFileInfo(path("probe-statistik.csv")).size();
    ASSERT_NE(newCsv, newStatistics);
    answerSaveDialog(path("werte"));
    {
        const FileSizeLimit full(rlim_t(std::min(newCsv, newStatistics)));
        trigger("CSVexport1");
    }
    expectOldFiles(newCsv > newStatistics ? "werte.csv" : "werte-statistik.csv");
    EXPECT_EQ(fileBytes(path("werte-statistik.csv")), statistics);
    EXPECT_EQ(QDir(dir.path()).entryList({ "werte*" }, QDir::Files | QDir::Hidden),
        QStringList({ "werte-statistik.csv", "werte.csv" }));

    ASSERT_TRUE(QFile::remove(path("werte-statistik.csv")));
    ASSERT_TRUE(QDir(dir.path()).mkpath("werte-statistik.csv/belegt"));
    answerSaveDialog(path("werte"));
    trigger("CSVexport1");
    expectOldFiles("werte-statistik.csv");
    ASSERT_TRUE(QDir(path("werte-statistik.csv")).removeRecursively());

    answerSaveDialog(path("werte"));
    trigger("CSVexport1");
    EXPECT_GT(fileBytes(path("werte.csv")).size(), csv.size());
    EXPECT_TRUE(QFileInfo(path("werte-statistik.csv")).isFile());
}

TEST_F(SavingKeepsWork, FilesAreNamedAfterTheImageAndEachDialogStartsWhereItSavedLast)
{
    segment({ 100, 200 }, { 400, 200 });
    const QString imageFolder = QFileInfo(testImage("real/hubble_deep_field.jpg")).absolutePath();
    cancelSaveDialog();
    trigger("CSVexport1");
    EXPECT_EQ(proposed, imageFolder + "/hubble_deep_field_Messwerte.csv");
    cancelSaveDialog();
    trigger("Messungenspeichern1");
    EXPECT_EQ(proposed, imageFolder + "/hubble_deep_field.mxm");
    // The measured image keeps its own name.
    cancelSaveDialog();
    saveImage();
    EXPECT_TRUE(QFileInfo(proposed).fileName().startsWith("Messbild")) << proposed.toStdString();

    QDir(dir.path()).mkpath("csv");
    answerSaveDialog(path("csv/a"));
    trigger("CSVexport1");
    ASSERT_TRUE(QFile::exists(path("csv/a.csv")));
    cancelSaveDialog();
    trigger("CSVexport1");
    EXPECT_EQ(proposedFolder, path("csv"));
    // The other dialogs still start in the image's folder.
    cancelSaveDialog();
    trigger("Messungenspeichern1");
    EXPECT_EQ(proposedFolder, imageFolder);
}

TEST_F(SavingKeepsWork, NoDialogWaitsBehindAnotherAfterSavingTheImage)
{
    WorkProgress::setLargePicturePixels(1); // the progress shows for this picture
    int progressShownWithMessage = 0;
    setMessagePresenter([&](QWidget*, const QString& text) {
        messages.append(text);
        for (const QProgressDialog* progress : form->findChildren<QProgressDialog*>())
            progressShownWithMessage += progress->isVisible();
    });
    child<QCheckBox>(*form, "Messbilddateioeffnen")->setChecked(true);
    QStringList opened;
    setDesktopOpener([&](const QUrl& file) {
        opened.append(file.toLocalFile());
        return false; // no viewer installed
    });
    answerSaveDialog(path("Messbild"));
    saveImage();
    EXPECT_EQ(opened, QStringList({ path("Messbild.bmp") }));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("kann aber nicht geöffnet werden"))
        << messages[0].toStdString();

    // A save that fails: its folder is not there. The dialog would not take
    // that name, so it is handed over as taken.
    messages.clear();
    QFileDialog* dialog = saveDialog();
    QTimer::singleShot(0, dialog, [this, dialog] {
        dialog->selectFile(path("fehlt/Messbild.bmp"));
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    saveImage();
    EXPECT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
    EXPECT_EQ(progressShownWithMessage, 0);
    for (const QProgressDialog* progress : form->findChildren<QProgressDialog*>())
        EXPECT_FALSE(progress->isVisible());
}

TEST_F(SavingKeepsWork, OriginalSizeAtAnyZoomIsTheSaveAt100Percent)
{
    segment({ 100, 200 }, { 400, 300 });
    useTool("flaechee");
    for (const QPoint at : { QPoint(500, 500), QPoint(700, 520), QPoint(600, 700) }) {
        moveTo(at);
        press(at);
    }
    QTest::mouseDClick(image, Qt::LeftButton, {}, QPoint(600, 700));
    answerSaveDialog(path("hundert"), QMessageBox::Yes, 0);
    saveImage();
    EXPECT_EQ(
        sizes, QStringList({ "Größe: wie angezeigt (1000 × 872)", "Originalgröße (1000 × 872)" }));

    child<QSlider>(*form, "track")->setValue(22);
    answerSaveDialog(path("voll"), QMessageBox::Yes, 1);
    saveImage();
    EXPECT_EQ(
        sizes, QStringList({ "Größe: wie angezeigt (220 × 192)", "Originalgröße (1000 × 872)" }));
    EXPECT_EQ(proposedSize, 0);
    const QImage full(path("voll.bmp"));
    ASSERT_EQ(full.size(), QSize(1000, 872));
    EXPECT_EQ(full, QImage(path("hundert.bmp")));

    // The choice is remembered, in a file of its own; as shown is today's picture.
    answerSaveDialog(path("gezeigt"), QMessageBox::Yes, 0);
    saveImage();
    EXPECT_EQ(proposedSize, 1);
    EXPECT_EQ(QImage(path("gezeigt.bmp")).size(), QSize(220, 192));
    EXPECT_TRUE(QFile::exists(path("Speichergroesse.txt")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(SavingKeepsWork, AMarkedRowIsFramedOnThePictureAndDeleteRemovesThatOne)
{
    segment({ 100, 200 }, { 300, 200 }); // row 2
    segment({ 100, 400 }, { 300, 400 }); // row 3
    auto* grid = child<QTableView>(*form, "werte");
    const auto mark = [&](int row) {
        child<QTabWidget>(*form, "PageControl1")->setCurrentIndex(1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
            grid->visualRect(grid->model()->index(row, 2)).center());
        child<QTabWidget>(*form, "PageControl1")->setCurrentIndex(0);
    };
    const QImage plain = image->picture();
    // The frame stands 6 pixels outside the segment, inverted.
    const auto framed = [&](const QImage& picture, int y) {
        return picture.pixel(200, y - 6) == (~plain.pixel(200, y - 6) | 0xFF000000)
            && picture.pixel(94, y) == (~plain.pixel(94, y) | 0xFF000000);
    };
    mark(2);
    EXPECT_TRUE(framed(image->picture(), 200));
    EXPECT_FALSE(framed(image->picture(), 400));
    mark(3);
    EXPECT_FALSE(framed(image->picture(), 200));
    EXPECT_TRUE(framed(image->picture(), 400));
    // A redraw keeps it; the saved picture never has it.
    QTest::mouseClick(child<QToolButton>(*form, "ansicht100vh"), Qt::LeftButton);
    EXPECT_TRUE(framed(image->picture(), 400));

    image->setFocus();
    QTest::keyClick(image, Qt::Key_Delete);
    EXPECT_EQ(cell(Kind, 2), kindSeparateSegment);
    EXPECT_EQ(cell(Y1, 2), "200");
    EXPECT_EQ(cell(Kind, 3), "");
    // The program marks the last measurement for the next Delete; the frame
    // is the user's marking only.
    EXPECT_FALSE(framed(image->picture(), 200));
}

TEST_F(SavingKeepsWork, CtrlCOnTheImageTabCopiesTheTableWithoutANotice)
{
    segment({ 100, 200 }, { 300, 200 });
    QGuiApplication::clipboard()->clear();
    messages.clear();
    image->setFocus();
    QTest::keyClick(image, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), clipboardText(form->session().table));
    // As the pop-up entry copies; only the tool bar's button tells.
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(SavingKeepsWork, TheTitleNamesTheImageAndStarsMeasurementsInNoFile)
{
    auto fresh = makeWindow();
    EXPECT_EQ(fresh->windowTitle(), kTitle);
    fresh.reset();

    // The calibrated reference is work in no file yet.
    EXPECT_EQ(form->windowTitle(), "hubble_deep_field.jpg* \u2013 " + kTitle);
    answerSaveDialog(path("m"));
    trigger("Messungenspeichern1");
    EXPECT_EQ(form->windowTitle(), "hubble_deep_field.jpg \u2013 " + kTitle);
    segment({ 100, 200 }, { 300, 200 });
    EXPECT_EQ(form->windowTitle(), "hubble_deep_field.jpg* \u2013 " + kTitle);
    trigger("Rueckgaengig1");
    EXPECT_EQ(form->windowTitle(), "hubble_deep_field.jpg \u2013 " + kTitle);
    // Message boxes keep their title.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), kTitle);
}

} // namespace
