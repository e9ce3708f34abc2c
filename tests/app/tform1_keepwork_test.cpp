#include "files/measurementfile.h"
#include "model/errors.h"
#include "tests/app/measuringfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <memory>

using namespace mensorix;

namespace {

// Measurements kept apart from the pixels: measurement files and the question
// before measurements in no file are replaced.
class KeepingWork : public Measuring {
protected:
    // Leaves a window whose measurements are in no file yet, the starting point for the tests of
    // saving and of the question before data is replaced.
    void SetUp() override
    {
        Measuring::SetUp();
        child<QCheckBox>(*form, "Messbilddateioeffnen")->setChecked(false);
        // The reference spans 900 pixels and is confirmed as 90 µm, so the scale is 0.1 µm per
        // pixel.
        measureReference({ 50, 100 }, { 950, 100 });
        confirmCalibration("90", "µm", QString());
        segment({ 100, 200 }, { 400, 260 });
        useTool("flaechee");
        for (const QPoint vertex : { QPoint(500, 500), QPoint(700, 520), QPoint(650, 700) })
            press(vertex);
        // The double click lands on the last vertex and closes the area without adding a fourth
        // one; the first test counts on three vertex rows.
        QTest::mouseDClick(image, Qt::LeftButton, {}, QPoint(650, 700));
        child<QLineEdit>(*form, "massstab")->setText("20");
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    // Answers the next file dialog of that name with a file, as a user would.
    void answerFileDialog(TForm1& window, const char* dialogName, const QString& file,
        std::function<void()> then = {})
    {
        // Window and dialog must exist by now, but the dialog need not be open: the timer fires
        // once events run, normally inside the dialog's own loop. A failed assertion here leaves
        // just this helper, not the test that called it.
        auto* dialog = window.findChild<QFileDialog*>(QString::fromUtf8(dialogName));
        ASSERT_NE(dialog, nullptr);
        QTimer::singleShot(0, dialog, [dialog, file, then] {
            // In a visible dialog, selectFile() does not overwrite the name field while that field
            // has the focus, so the focus is taken away first.
            if (QWidget* focused = dialog->focusWidget())
                focused->clearFocus();
            dialog->selectFile(file);
            // done() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own handling still runs.
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
            // Runs after the dialog is accepted but before the code that opened it continues. A
            // follow-up dialog can therefore be given its timer here in time.
            if (then)
                then();
        });
    }
    void trigger(TForm1& window, const char* action)
    {
        QAction* found = window.findChild<QAction*>(QString::fromUtf8(action));
        ASSERT_NE(found, nullptr) << action;
        found->trigger();
    }
    void saveMeasurements(const QString& file)
    {
        // The answer has to be queued before the action is triggered, since the action opens the
        // dialog and waits for it.
        answerFileDialog(*form, "save", file);
        trigger(*form, "Messungenspeichern1");
    }
    MeasurementState state(TForm1& window) const
    {
        // The scale bar text is taken from the input field, so comparing two states also compares
        // what the window displays there.
        MeasurementState result = window.session().measurementState();
        result.scaleBarText = window.findChild<QLineEdit*>("massstab")->text();
        return result;
    }
    QByteArray savedPicture(TForm1& window, const QString& name)
    {
        // At 100% the saved picture does not depend on the zoom a window happened to choose, which
        // makes files from two windows comparable byte for byte.
        QTest::mouseClick(window.findChild<QToolButton*>("ansicht100vh"), Qt::LeftButton);
        answerFileDialog(window, "save", path(name));
        QTest::mouseClick(window.findChild<QToolButton*>("speichern2"), Qt::LeftButton);
        // The dialog was given a name without extension; saving adds .bmp, so that is the file to
        // read.
        return fileBytes(path(name + ".bmp"));
    }
};

TEST_F(KeepingWork, SavedMeasurementsReopenCellForCellAndDrawTheSamePicture)
{
    // Taken before saving. The file and the second window are both compared with this state.
    const MeasurementState before = state(*form);
    // Reference, segment, three vertices and the open row.
    ASSERT_EQ(before.rows.size(), 6);
    const QByteArray picture = savedPicture(*form, "vorher");
    ASSERT_FALSE(picture.isEmpty());

    saveMeasurements(path("probe.mxm"));
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // Reading the file directly checks what was written apart from how a window loads it.
    EXPECT_EQ(readMeasurementFile(path("probe.mxm"), form->session().numbers).state, before);
    // Saved: closing asks nothing.
    form->close();
    EXPECT_TRUE(questions.isEmpty()) << questions.join('\n').toStdString();
    form.reset();

    // A fresh window shares nothing with the first except the file, so equal cells and equal
    // picture bytes must come from what was saved.
    auto again = makeWindow();
    again->resize(1400, 1050);
    child<QCheckBox>(*again, "Messbilddateioeffnen")->setChecked(false);
    answerFileDialog(*again, "open", path("probe.mxm"));
    trigger(*again, "Messungenoeffnen1");
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(state(*again), before);
    EXPECT_EQ(savedPicture(*again, "nachher"), picture);
    EXPECT_TRUE(questions.isEmpty()) << questions.join('\n').toStdString();
}

TEST_F(KeepingWork, ADamagedMeasurementFileNamesFileAndLineAndChangesNothing)
{
    const MeasurementState before = state(*form);
    // The third line holds a checksum value of four letters, which the reader refuses; hence
    // "Zeile 3" in the message below.
    putFile(path("kaputt.mxm"), "Mensorix-Messungen 1\nBild\ta.jpg\nSHA-256\tkurz\n");
    // The table is still in no file: the user goes on without saving.
    answers = { QMessageBox::Discard };
    answerFileDialog(*form, "open", path("kaputt.mxm"));
    trigger(*form, "Messungenoeffnen1");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(path("kaputt.mxm"))))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("Zeile 3")) << messages[0].toStdString();
    EXPECT_EQ(state(*form), before);
}

TEST_F(KeepingWork, AChangedOrMissingImageIsNamedAndOpensOnlyWhenTheUserSaysSo)
{
    // The test works on its own copy, because it later appends to the picture and deletes it.
    const QString copy = path("bild.jpg");
    ASSERT_TRUE(QFile::copy(testImage("real/hubble_deep_field.jpg"), copy));
    form->openImageFromFile(copy);
    measureReference({ 50, 100 }, { 950, 100 });
    confirmCalibration("45", "mm", QString());
    const MeasurementState measured = state(*form);
    saveMeasurements(path("bild.mxm"));

    // Bytes after the end of the JPEG data change the file, not the picture.
    QFile grown(copy);
    ASSERT_TRUE(grown.open(QIODevice::Append));
    grown.write("anders");
    grown.close();
    form->openImageFromFile(testImage("real/hubble_deep_field.jpg"));
    // The comparison state for a refusal: the picture is newly opened and carries no measurements,
    // so loading the file raises no question about unsaved work.
    const MeasurementState other = state(*form);

    questions.clear();
    answers = { QMessageBox::No };
    answerFileDialog(*form, "open", path("bild.mxm"));
    trigger(*form, "Messungenoeffnen1");
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QDir::toNativeSeparators(copy)))
        << questions[0].toStdString();
    EXPECT_EQ(state(*form), other);

    // Same file and same changed picture, this time accepted: the measurements come back although
    // the checksum no longer matches.
    answers = { QMessageBox::Yes };
    answerFileDialog(*form, "open", path("bild.mxm"));
    trigger(*form, "Messungenoeffnen1");
    EXPECT_EQ(state(*form), measured);

    // With the picture gone the question has another wording. Refusing it must again leave the
    // window as it was.
    ASSERT_TRUE(QFile::remove(copy));
    form->openImageFromFile(testImage("real/hubble_deep_field.jpg"));
    questions.clear();
    answers = { QMessageBox::No };
    answerFileDialog(*form, "open", path("bild.mxm"));
    trigger(*form, "Messungenoeffnen1");
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains("nicht gefunden")) << questions[0].toStdString();
    EXPECT_EQ(state(*form), other);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// What the user does next with measurements in no file, and how they answer.
enum class Next { OpenImage, Exit, BatchRun };
// One combination of next step and answer. goesOn tells whether the step is carried out, which is
// false for Cancel and true for Save and Discard.
struct UnsavedCase {
    const char* name;
    Next next;
    QMessageBox::StandardButton answer;
    bool goesOn;
};

class UnsavedMeasurements : public KeepingWork, public testing::WithParamInterface<UnsavedCase> { };

TEST_P(UnsavedMeasurements, AskBeforeTheyAreReplaced)
{
    const UnsavedCase& c = GetParam();
    // A batch run needs a listed picture and a selected scale. The scale is appended to the
    // session and to the visible list, then made current as the last entry.
    if (c.next == Next::BatchRun) {
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        ASSERT_TRUE(picture.save(path("a.bmp"), "BMP"));
        child<QListWidget>(*form, "batchliste")->addItem(path("a.bmp"));
        form->session().scales.append("Batch", "90", "µm");
        auto* scales = child<QListWidget>(*form, "massstabsliste");
        scales->addItem("Batch");
        scales->setCurrentItem(scales->item(scales->count() - 1));
    }
    // Must come after the batch preparation, so that selecting a scale there does not count as a
    // change made by the step under test.
    const MeasurementState before = state(*form);
    answers = { c.answer };
    // Speichern first runs the save dialog, then the step goes on.
    const auto afterSave = [&](std::function<void()> then) {
        // With Save, two dialogs follow one another. Queuing the second answer at once would let
        // it fire while the save dialog is still running, so it is handed over to be queued when
        // that one is accepted.
        if (c.answer == QMessageBox::Save)
            answerFileDialog(*form, "save", path("gesichert.mxm"), then);
        else if (then)
            then();
    };
    switch (c.next) {
    case Next::OpenImage: {
        auto* openDialog = child<QFileDialog>(*form, "open");
        const QString file = testImage("real/hubble_deep_field.jpg");
        afterSave([this, openDialog, file] {
            QTimer::singleShot(0, openDialog, [openDialog, file] {
                openDialog->selectFile(file);
                static_cast<QDialog*>(openDialog)->done(QDialog::Accepted);
            });
        });
        QTest::mouseClick(child<QToolButton>(*form, "oeffnen"), Qt::LeftButton);
        break;
    }
    case Next::Exit:
        afterSave({});
        form->close();
        // A cancelled exit keeps the window open. The settings file is the second sign: it is
        // there when the window really closed and absent when it did not.
        EXPECT_EQ(form->isVisible(), !c.goesOn);
        EXPECT_EQ(QFile::exists(path("Einstellungen.ini")), c.goesOn);
        break;
    case Next::BatchRun:
        afterSave({});
        QMetaObject::invokeMethod(form.get(), "Button2Click");
        // The batch run writes tmp0.bmp for its first picture, so the file shows whether the run
        // got past the question.
        EXPECT_EQ(QFile::exists(path("tmp0.bmp")), c.goesOn);
        break;
    }
    // Comparing the full list proves that the question came exactly once and that no other joined
    // it.
    EXPECT_EQ(questions, QStringList { kUnsavedQuestion });
    EXPECT_EQ(QFile::exists(path("gesichert.mxm")), c.answer == QMessageBox::Save);
    if (c.answer == QMessageBox::Save)
        EXPECT_EQ(
            readMeasurementFile(path("gesichert.mxm"), form->session().numbers).state, before);
    // A refused step leaves the state untouched. One that went on replaced the measurements, apart
    // from an exit, after which there is no new content to compare.
    if (!c.goesOn)
        EXPECT_EQ(state(*form), before);
    else if (c.next != Next::Exit)
        EXPECT_NE(state(*form), before);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Three steps times three answers. The name becomes part of the test's name, where GoogleTest
// accepts letters, digits and underscores and requires each to be unique.
INSTANTIATE_TEST_SUITE_P(KeepingWork, UnsavedMeasurements,
    testing::Values(UnsavedCase { "OpenImageSave", Next::OpenImage, QMessageBox::Save, true },
        UnsavedCase { "OpenImageDiscard", Next::OpenImage, QMessageBox::Discard, true },
        UnsavedCase { "OpenImageCancel", Next::OpenImage, QMessageBox::Cancel, false },
        UnsavedCase { "ExitSave", Next::Exit, QMessageBox::Save, true },
        UnsavedCase { "ExitDiscard", Next::Exit, QMessageBox::Discard, true },
        UnsavedCase { "ExitCancel", Next::Exit, QMessageBox::Cancel, false },
        UnsavedCase { "BatchRunSave", Next::BatchRun, QMessageBox::Save, true },
        UnsavedCase { "BatchRunDiscard", Next::BatchRun, QMessageBox::Discard, true },
        UnsavedCase { "BatchRunCancel", Next::BatchRun, QMessageBox::Cancel, false }),
    [](const testing::TestParamInfo<UnsavedCase>& info) { return std::string(info.param.name); });

// The user's data folder of the windows this test starts, for its length.
class RecoveryFolder {
public:
    // The old value is read in the initializer list, before the body overwrites it.
    explicit RecoveryFolder(const QString& path)
        : m_previous(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", path.toLocal8Bit());
    }
    // A variable that was unset returns as an empty one, which Qt treats alike when it looks for
    // the data folder.
    ~RecoveryFolder() { qputenv("XDG_DATA_HOME", m_previous); }

private:
    QByteArray m_previous;
};

// The pattern has to end in .mxm, which leaves out the .lock files, and the search does not enter
// the Abgelehnt subfolder. A folder that does not exist gives an empty list.
QStringList recoveryFiles(const QString& directory)
{
    return QDir(directory).entryList({ "sitzung-*.mxm" }, QDir::Files);
}

// Answers the open dialog once it runs, with a file as a user would choose
// it, or cancels it for none; `shown` tells whether it ran.
void answerOpenDialog(TForm1& window, const QString& file, std::shared_ptr<bool> shown)
{
    // The flag is shared with the timer's function, so it stays valid whenever that runs. If the
    // dialog is not open at that moment, the flag records false.
    auto* dialog = window.findChild<QFileDialog*>("open");
    ASSERT_NE(dialog, nullptr);
    QTimer::singleShot(0, dialog, [dialog, file, shown] {
        *shown = dialog->isVisible();
        if (QWidget* focused = dialog->focusWidget())
            focused->clearFocus();
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
}

void setModified(const QString& path, const QDateTime& time)
{
    // setFileTime() needs an open file. Opening for reading is enough and keeps the content, but
    // the call must come after the last write, which would set a new time.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// The exact wording, with the path the measurement file recorded and not the place the picture
// moved to.
QString notFoundQuestion(const QString& picture)
{
    return QStringLiteral("Das Bild \u201E%1\u201C der Messungen wurde nicht gefunden. Bild "
                          "auswählen?")
        .arg(QDir::toNativeSeparators(picture));
}

// The exact wording for a picture whose checksum differs from the recorded one; here the path is
// that of the picture just chosen.
QString changedQuestion(const QString& picture)
{
    return QStringLiteral("Das Bild \u201E%1\u201C ist nicht mehr das Bild, auf dem gemessen "
                          "wurde. Die Messungen trotzdem auf diesem Bild öffnen?")
        .arg(QDir::toNativeSeparators(picture));
}

class Recovery : public MainWindowTest { };

TEST_F(Recovery, AWindowKilledMidSessionIsRestoredAtTheNextStartOnItsMovedPicture)
{
    QTemporaryDir userData;
    QTemporaryDir pictures;
    ASSERT_TRUE(QDir(pictures.path()).mkpath("vorher") && QDir(pictures.path()).mkpath("nachher"));
    const QString before = pictures.filePath("vorher/hubble_deep_field.jpg");
    const QString after = pictures.filePath("nachher/hubble_deep_field.jpg");
    ASSERT_TRUE(QFile::copy(testImage("real/hubble_deep_field.jpg"), before));

    QProcess crashing;
    // The data folder is set for the child process alone. This process switches to it later
    // through RecoveryFolder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", userData.path());
    crashing.setProcessEnvironment(environment);
    crashing.start(MENSORIX_CRASHING_WINDOW, { dir.path(), before });
    QByteArray output;
    // The child prints "bereit" and then two table rows, so three line ends mean it has measured.
    // The wait gives up after 60 seconds without output.
    while (output.count('\n') < 3 && crashing.waitForReadyRead(60000))
        output += crashing.readAll();
    ASSERT_TRUE(output.startsWith("bereit\n"))
        << output.toStdString() << crashing.readAllStandardError().toStdString();
    // Skips the first line and keeps the two rows, in the same cell|cell form that is built from
    // the restored table below.
    const QStringList measured = QString::fromUtf8(output).split('\n').mid(1, 2);
    // SIGKILL: no handler of the window runs.
    crashing.kill();
    ASSERT_TRUE(crashing.waitForFinished(30000));
    EXPECT_EQ(crashing.exitStatus(), QProcess::CrashExit);

    const RecoveryFolder folder(userData.path());
    const QString recovery = TForm1::recoveryDirectory();
    ASSERT_EQ(recoveryFiles(recovery).size(), 1);
    const QString orphan = QDir(recovery).filePath(recoveryFiles(recovery).constFirst());
    // The killed window's lock stays behind it.
    ASSERT_TRUE(QFile::exists(orphan + ".lock"));
    // Read now, since the restored file will be gone. The question gives the time without a date
    // because the file was changed today.
    const QString lastChange = QFileInfo(orphan).lastModified().toString("HH:mm");
    // The recorded path now leads nowhere, so restoring has to ask where the picture is.
    ASSERT_TRUE(QDir().rename(before, after));

    auto form = makeWindow();
    // The first Yes restores the session, the second agrees to choose a picture. The moved file
    // has the same bytes, so no third question about a changed picture follows.
    answers = { QMessageBox::Yes, QMessageBox::Yes };
    const auto dialogShown = std::make_shared<bool>(false);
    answerOpenDialog(*form, after, dialogShown);
    form->offerRecovery();
    EXPECT_EQ(questions,
        QStringList({ QStringLiteral("Die Sitzung mit hubble_deep_field.jpg (1 Messung, zuletzt "
                                     "%1) wurde nicht beendet. Wiederherstellen?")
                          .arg(lastChange),
            notFoundQuestion(before) }));
    EXPECT_TRUE(*dialogShown);
    ASSERT_TRUE(form->session().hasImage());
    EXPECT_EQ(form->session().source().size(), QSize(1000, 872));
    QStringList cells;
    for (int row : { 1, 2 }) {
        QStringList rowCells;
        for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
            rowCells.append(form->session().table.cell(column, row));
        cells.append(rowCells.join(u'|'));
    }
    EXPECT_EQ(cells, measured);
    EXPECT_EQ(form->session().currentUnit(), "µm");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // Taken over with the dead window's lock.
    EXPECT_FALSE(QFile::exists(orphan));
    EXPECT_FALSE(QFile::exists(orphan + ".lock"));

    // The next window finds nothing to restore, and the first one's own file
    // is not another window's to offer.
    questions.clear();
    // The first window is still open here and has its own recovery data, which its lock must keep
    // from being offered.
    auto next = makeWindow();
    next->offerRecovery();
    EXPECT_TRUE(questions.isEmpty()) << questions.join('\n').toStdString();
}

// A session left on cell.png, whose picture moved from "vorher" to "nachher",
// and how the user answers at the next start.
enum class Pick { NoDialog, MovedPicture, OtherPicture, NotAPicture, Cancel };
// RestoredOnCell and RestoredOnOther differ in the picture that ends up open. FileStays covers a
// restore that was begun but got no picture; FileSetAside is a declined session, moved to
// Abgelehnt with its bytes unchanged.
enum class Outcome { RestoredOnCell, RestoredOnOther, FileStays, FileSetAside };
// The answers are in the order of the questions: restore, choose a picture, open it although it
// differs. Their number is also the number of questions expected, so a case lists exactly as many
// as it should meet.
struct MovedCase {
    const char* name;
    int daysAgo;
    QList<QMessageBox::StandardButton> answers;
    Pick pick;
    Outcome outcome;
};

class RecoveryOnAMovedPicture : public Recovery, public testing::WithParamInterface<MovedCase> {
protected:
    // Writes the orphan by hand instead of killing a window, which gives fixed contents and a
    // chosen age. No lock is placed beside it, so nothing marks it as belonging to a running
    // window.
    void SetUp() override
    {
        Recovery::SetUp();
        ASSERT_TRUE(userData.isValid() && pictures.isValid());
        for (const char* folder : { "vorher", "nachher", "andere" })
            ASSERT_TRUE(QDir(pictures.path()).mkpath(folder));
        ASSERT_TRUE(QFile::copy(testImage("real/cell.png"), before));
        ASSERT_TRUE(QFile::copy(testImage("real/coins.png"), other));
        putFile(notAPicture, "kein Bild\n");

        MeasurementFile left;
        left.imagePath = before;
        // The checksum has to be taken while the picture is still at its old place, before the
        // rename at the end.
        left.imageSha256 = sha256OfFile(before);
        left.state.referenceWidth = 550;
        left.state.unit = "µm";
        left.state.shownUnit = "µm";
        left.state.column6Header = "entspricht [µm]";
        left.state.scaleBarText = "20";
        // 450 pixels stand for 90 µm, or 0.2 µm per pixel. The first segment runs 300 across and
        // 60 down, about 306 pixels and 61 µm; the second 200 by 200, about 283 pixels and 57 µm.
        // The empty row is the open one.
        left.state.rows = {
            { kindReference, "50", "100", "500", "100", "450", "90" },
            { kindSeparateSegment, "100", "200", "400", "260", "306", "61" },
            { kindSeparateSegment, "100", "300", "300", "500", "283", "57" },
            {},
        };
        // No window has run in this data folder yet, so the recovery folder must be created here.
        ASSERT_TRUE(QDir().mkpath(TForm1::recoveryDirectory()));
        orphan = QDir(TForm1::recoveryDirectory()).filePath("sitzung-99999-1-1.mxm");
        writeMeasurementFile(orphan, left);
        // A fixed time of day lets the question's text be predicted for a file from today as well
        // as for an older one.
        lastChange = QDateTime(QDate::currentDate().addDays(-GetParam().daysAgo), QTime(14, 32));
        setModified(orphan, lastChange);
        // Kept to prove later that a file which stays or is set aside still has the same bytes.
        content = fileBytes(orphan);
        ASSERT_TRUE(QDir().rename(before, after));
    }

    QTemporaryDir userData;
    // Declared after userData because it uses its path. Members are destroyed in reverse, so the
    // environment is put back before the folder is deleted.
    const RecoveryFolder folder { userData.path() };
    QTemporaryDir pictures;
    const QString before = pictures.filePath("vorher/cell.png");
    const QString after = pictures.filePath("nachher/cell.png");
    const QString other = pictures.filePath("andere/coins.png");
    const QString notAPicture = pictures.filePath("andere/notiz.png");
    QString orphan;
    QDateTime lastChange;
    QByteArray content;
};

TEST_P(RecoveryOnAMovedPicture, AsksForThePictureAndKeepsTheFileUntilRestored)
{
    const MovedCase& c = GetParam();
    auto form = makeWindow();
    const auto dialogShown = std::make_shared<bool>(false);
    QString picked;
    switch (c.pick) {
    case Pick::NoDialog:
        break;
    case Pick::MovedPicture:
        picked = after;
        break;
    case Pick::OtherPicture:
        picked = other;
        break;
    case Pick::NotAPicture:
        picked = notAPicture;
        break;
    case Pick::Cancel:
        break;
    }
    if (c.pick != Pick::NoDialog)
        answerOpenDialog(*form, picked, dialogShown);
    answers = c.answers;
    form->offerRecovery();

    const QString when = c.daysAgo == 0
        ? QStringLiteral("14:32")
        : lastChange.date().toString("dd.MM.yyyy") + QStringLiteral(" 14:32");
    const QStringList asked {
        QStringLiteral("Die Sitzung mit cell.png (2 Messungen, zuletzt %1) wurde nicht beendet. "
                       "Wiederherstellen?")
            .arg(when),
        notFoundQuestion(before),
        changedQuestion(picked),
    };
    EXPECT_EQ(questions, asked.mid(0, c.answers.size()));
    EXPECT_EQ(*dialogShown, c.pick != Pick::NoDialog);
    EXPECT_TRUE(answers.isEmpty());

    const QString aside
        = QDir(TForm1::recoveryDirectory()).filePath("Abgelehnt/sitzung-99999-1-1.mxm");
    switch (c.outcome) {
    case Outcome::RestoredOnCell:
    case Outcome::RestoredOnOther:
        ASSERT_TRUE(form->session().hasImage());
        EXPECT_EQ(form->session().source().size(),
            c.outcome == Outcome::RestoredOnCell ? QSize(550, 660) : QSize(384, 303));
        // Written on a picture 550 pixels wide: on the other picture the
        // points are counted in its pixels, 300 × 384 / 550 = 209.45.
        EXPECT_EQ(form->session().table.cell(X2, 3),
            c.outcome == Outcome::RestoredOnCell ? "300" : "209");
        EXPECT_EQ(form->session().currentUnit(), "µm");
        EXPECT_FALSE(QFile::exists(orphan));
        EXPECT_FALSE(QFile::exists(aside));
        break;
    case Outcome::FileStays:
        EXPECT_FALSE(form->session().hasImage());
        EXPECT_EQ(fileBytes(orphan), content);
        EXPECT_FALSE(QFile::exists(aside));
        break;
    case Outcome::FileSetAside:
        EXPECT_FALSE(form->session().hasImage());
        EXPECT_FALSE(QFile::exists(orphan));
        EXPECT_EQ(fileBytes(aside), content);
        break;
    }
    if (c.pick == Pick::NotAPicture) {
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(notAPicture)))
            << messages[0].toStdString();
    } else {
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
}

using Button = QMessageBox::StandardButton;
// The ages of 1 and 40 days also cover the dated form of the question. At 40 days the declined
// file must still be found in Abgelehnt after the start that moved it there.
INSTANTIATE_TEST_SUITE_P(Recovery, RecoveryOnAMovedPicture,
    testing::Values(MovedCase { "PictureChosenWhereItWent", 0, { Button::Yes, Button::Yes },
                        Pick::MovedPicture, Outcome::RestoredOnCell },
        MovedCase { "OtherPictureTakenAnyway", 1, { Button::Yes, Button::Yes, Button::Yes },
            Pick::OtherPicture, Outcome::RestoredOnOther },
        MovedCase { "OtherPictureRefused", 0, { Button::Yes, Button::Yes, Button::No },
            Pick::OtherPicture, Outcome::FileStays },
        MovedCase { "NotAPicture", 0, { Button::Yes, Button::Yes, Button::Yes }, Pick::NotAPicture,
            Outcome::FileStays },
        MovedCase { "PictureChoiceCancelled", 0, { Button::Yes, Button::Yes }, Pick::Cancel,
            Outcome::FileStays },
        MovedCase {
            "NoPictureChosen", 0, { Button::Yes, Button::No }, Pick::NoDialog, Outcome::FileStays },
        MovedCase {
            "RecoveryDeclined", 40, { Button::No }, Pick::NoDialog, Outcome::FileSetAside }),
    [](const testing::TestParamInfo<MovedCase>& info) { return std::string(info.param.name); });

// Orphans that the start takes over without asking: nothing in them worth
// recovering, or nothing the reader takes.
struct SilentCase {
    const char* name;
    // Chooses the orphan and its fate: a damaged one is set aside with a message, one holding just
    // a reference is deleted without a word.
    bool damaged;
};

class OrphanTakenOverSilently : public Recovery, public testing::WithParamInterface<SilentCase> { };

TEST_P(OrphanTakenOverSilently, IsRemovedOrSetAsideWithOneMessage)
{
    const SilentCase& c = GetParam();
    QTemporaryDir userData;
    const RecoveryFolder folder(userData.path());
    const QString recovery = TForm1::recoveryDirectory();
    ASSERT_TRUE(QDir().mkpath(recovery));
    const QString orphan = QDir(recovery).filePath("sitzung-99999-1-1.mxm");
    if (c.damaged) {
        putFile(orphan, "Mensorix-Messungen 1\nBild\ta.jpg\nSHA-256\tkurz\n");
    } else {
        MeasurementFile referenceOnly;
        referenceOnly.imagePath = testImage("real/cell.png");
        referenceOnly.imageSha256 = sha256OfFile(referenceOnly.imagePath);
        referenceOnly.state.referenceWidth = 550;
        referenceOnly.state.unit = "µm";
        // A reference and the open row, with no measurement below them, is what counts as nothing
        // worth recovering.
        referenceOnly.state.rows
            = { { kindReference, "50", "100", "500", "100", "450", "90" }, {} };
        writeMeasurementFile(orphan, referenceOnly);
    }
    const QByteArray content = fileBytes(orphan);
    const QString aside = QDir(recovery).filePath("Abgelehnt/sitzung-99999-1-1.mxm");

    auto form = makeWindow();
    form->offerRecovery();
    EXPECT_TRUE(questions.isEmpty()) << questions.join('\n').toStdString();
    EXPECT_FALSE(form->session().hasImage());
    EXPECT_FALSE(QFile::exists(orphan));
    EXPECT_EQ(QFile::exists(aside), c.damaged);
    if (c.damaged) {
        EXPECT_EQ(fileBytes(aside), content);
        ASSERT_EQ(messages.size(), 1);
        QString refusal;
        // Reading the file again at its new place yields the reader's message with the new path.
        // The window reported it under the old path, so the path is exchanged before the two are
        // compared.
        try {
            readMeasurementFile(aside, form->session().numbers);
        } catch (const FileError& error) {
            refusal = error.message();
        }
        // The reader's own words, for the file where it was.
        EXPECT_TRUE(messages[0].startsWith(QString(refusal).replace(aside, orphan)))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains("Zeile 3")) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(QFileInfo(aside).path())))
            << messages[0].toStdString();
    } else {
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    // Told once: the next start finds nothing.
    messages.clear();
    // Started in the same data folder, so it would see the orphan if the first window had left it
    // in place.
    auto next = makeWindow();
    next->offerRecovery();
    EXPECT_TRUE(questions.isEmpty()) << questions.join('\n').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Recovery, OrphanTakenOverSilently,
    testing::Values(SilentCase { "ReferenceOnly", false }, SilentCase { "Damaged", true }),
    [](const testing::TestParamInfo<SilentCase>& info) { return std::string(info.param.name); });

// What sessions that ended long ago or early leave behind goes at the start;
// what a running window holds stays.
TEST_F(Recovery, TheStartSweepsDeadLocksAndOldDeclinedFiles)
{
    QTemporaryDir userData;
    const RecoveryFolder folder(userData.path());
    const QDir recovery(TForm1::recoveryDirectory());
    ASSERT_TRUE(recovery.mkpath("Abgelehnt"));

    QProcess ended;
    // A process that has run and been waited for provides an id that belonged to a real process
    // and is now free.
    ended.start("true", {});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 deadPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    const QString deadLock = recovery.filePath("sitzung-99999-1-1.mxm.lock");
    // The lock names process id, application and host. The host has to be this one, because
    // whether an id is alive can be judged only on its own machine.
    putFile(deadLock,
        QStringLiteral("%1\nmensorix\n%2\n")
            .arg(deadPid)
            .arg(QSysInfo::machineHostName())
            .toUtf8());
    const QString old = recovery.filePath("Abgelehnt/sitzung-99999-2-1.mxm");
    const QString recent = recovery.filePath("Abgelehnt/sitzung-99999-3-1.mxm");
    for (const QString& file : { old, recent })
        putFile(file, "Mensorix-Messungen 1\n");
    // One day either side of 30: the declined file of 31 days must go and the one of 29 days must
    // stay.
    setModified(old, QDateTime::currentDateTime().addDays(-31));
    setModified(recent, QDateTime::currentDateTime().addDays(-29));

    auto running = makeWindow();
    const QStringList runningLocks = recovery.entryList({ "*.lock" }, QDir::Files);
    // The planted lock and that of the running window. The dead one is still there, so making a
    // window does not sweep; that comes with offerRecovery().
    ASSERT_EQ(runningLocks.size(), 2);
    auto form = makeWindow();
    form->offerRecovery();
    EXPECT_TRUE(questions.isEmpty()) << questions.join('\n').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(deadLock));
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(QFile::exists(recent));
    // The two running windows' locks.
    const QStringList locks = recovery.entryList({ "*.lock" }, QDir::Files);
    EXPECT_EQ(locks.size(), 2) << locks.join(' ').toStdString();
    // The planted lock was in the first listing too and is skipped; what remains is the running
    // window's lock, which the sweep must leave.
    for (const QString& lock : runningLocks) {
        if (recovery.filePath(lock) != deadLock)
            EXPECT_TRUE(locks.contains(lock)) << lock.toStdString();
    }
}

TEST_F(Recovery, EachWindowKeepsItsOwnFileAndANormalEndRemovesIt)
{
    QTemporaryDir userData;
    const RecoveryFolder folder(userData.path());
    const QString recovery = TForm1::recoveryDirectory();
    // Lists the folder anew at each call, so the counts follow the windows as they write and end.
    const auto files = [&] { return recoveryFiles(recovery); };

    auto first = makeWindow();
    auto second = makeWindow();
    for (TForm1* window : { first.get(), second.get() }) {
        window->openImageFromFile(testImage("real/hubble_deep_field.jpg"));
        // Nothing measured yet, nothing to recover.
        EXPECT_EQ(files().size(), window == first.get() ? 0 : 1)
            << window->session().measurementState().rows.size();
        window->session().table.setRows(4);
        // Writes the kind and the four end coordinates of a row. The index into ends relies on the
        // columns X1 to Y2 following one another.
        const auto put = [window](int row, const QString& kind, const QStringList& ends) {
            window->session().table.setCell(Kind, row, kind);
            for (int column = X1; column <= Y2; ++column)
                window->session().table.setCell(column, row, ends[column - X1]);
        };
        // Table coordinates at the picture's own size.
        window->session().setReferenceWidth(1000);
        put(1, kindReference, { "10", "10", "110", "10" });
        put(2, kindSeparateSegment, { "20", "20", "60", "50" });
        // The redraw is what makes the window notice the typed cells. The count is checked after
        // the loop without waiting, so the first write has to happen during this call.
        QMetaObject::invokeMethod(window, "bmpaktualisieren");
    }
    EXPECT_EQ(files().size(), 2);
    // Two ways to end normally are covered: the first window is closed but not yet destroyed, the
    // second is destroyed without being closed. Both must remove their own file and no other.
    first->close();
    EXPECT_EQ(files().size(), 1);
    second.reset();
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Only measurements below the reference are worth recovering: a picture
// opened, or a reference set, is quickly done again.
enum class Step { None, Reference, ReferenceAndSegment, SegmentUndone };
// kept tells whether a recovery file is expected once the step is done.
struct WorthCase {
    const char* name;
    Step step;
    bool kept;
};

class WorthRecovering : public Measuring, public testing::WithParamInterface<WorthCase> {
protected:
    // The window ends, removing its files, while its folder is still there.
    void TearDown() override
    {
        form.reset();
        Measuring::TearDown();
    }

    // Declared before folder, which takes its path from it. As members, both are ready before
    // SetUp() of the base fixture makes the window.
    QTemporaryDir userData;
    // Set before the fixture's window starts and makes its recovery file.
    const RecoveryFolder folder { userData.path() };
};

TEST_P(WorthRecovering, OnlyMeasurementsBelowTheReferenceAreKept)
{
    const WorthCase& c = GetParam();
    const QString recovery = TForm1::recoveryDirectory();
    // The steps build on one another: an undone segment first needs the reference and then the
    // segment.
    if (c.step != Step::None) {
        measureReference({ 50, 100 }, { 950, 100 });
        confirmCalibration("90", "µm", QString());
    }
    if (c.step == Step::ReferenceAndSegment || c.step == Step::SegmentUndone) {
        segment({ 100, 200 }, { 400, 260 });
        // The file must have appeared before the undo; otherwise its absence afterwards would not
        // show that it was removed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return recoveryFiles(recovery).size() == 1; }));
    }
    if (c.step == Step::SegmentUndone) {
        // Qt delivers shortcuts to the active window, so Ctrl+Z would have no effect before the
        // window system has made this one active.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }));
        QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
        // An empty kind in row 2 shows that the undo took the segment away, which leaves the
        // reference alone in the table.
        ASSERT_EQ(cell(Kind, 2), QString());
        // Written at most once a second: the removal may wait for its turn.
        EXPECT_TRUE(QTest::qWaitFor([&] { return recoveryFiles(recovery).isEmpty(); }));
    }
    // Nothing is written before there is something worth writing, so nothing
    // is waiting to be written either.
    EXPECT_EQ(recoveryFiles(recovery).size(), c.kept ? 1 : 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Recovery, WorthRecovering,
    testing::Values(WorthCase { "PictureOnly", Step::None, false },
        WorthCase { "ReferenceOnly", Step::Reference, false },
        WorthCase { "ReferenceAndSegment", Step::ReferenceAndSegment, true },
        WorthCase { "SegmentUndone", Step::SegmentUndone, false }),
    [](const testing::TestParamInfo<WorthCase>& info) { return std::string(info.param.name); });

} // namespace
