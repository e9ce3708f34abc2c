#include "files/measurementfile.h"
#include "tests/app/measuringfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QProcess>
#include <QProcessEnvironment>

using namespace mensorix;

namespace {

// Measurements kept apart from the pixels: measurement files and the question
// before measurements in no file are replaced.
class KeepingWork : public Measuring {
protected:
    void SetUp() override
    {
        Measuring::SetUp();
        child<QCheckBox>(*form, "Messbilddateioeffnen")->setChecked(false);
        measureReference({ 50, 100 }, { 950, 100 });
        confirmCalibration("90", "µm", QString());
        segment({ 100, 200 }, { 400, 260 });
        useTool("flaechee");
        for (const QPoint vertex : { QPoint(500, 500), QPoint(700, 520), QPoint(650, 700) })
            press(vertex);
        QTest::mouseDClick(image, Qt::LeftButton, {}, QPoint(650, 700));
        child<QLineEdit>(*form, "massstab")->setText("20");
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    // Answers the next file dialog of that name with a file, as a user would.
    void answerFileDialog(TForm1& window, const char* dialogName, const QString& file,
        std::function<void()> then = {})
    {
        auto* dialog = window.findChild<QFileDialog*>(QString::fromUtf8(dialogName));
        ASSERT_NE(dialog, nullptr);
        QTimer::singleShot(0, dialog, [dialog, file, then] {
            if (QWidget* focused = dialog->focusWidget())
                focused->clearFocus();
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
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
        answerFileDialog(*form, "save", file);
        trigger(*form, "Messungenspeichern1");
    }
    MeasurementState state(TForm1& window) const
    {
        MeasurementState result = window.session().measurementState();
        result.scaleBarText = window.findChild<QLineEdit*>("massstab")->text();
        return result;
    }
    QByteArray savedPicture(TForm1& window, const QString& name)
    {
        QTest::mouseClick(window.findChild<QToolButton*>("ansicht100vh"), Qt::LeftButton);
        answerFileDialog(window, "save", path(name));
        QTest::mouseClick(window.findChild<QToolButton*>("speichern2"), Qt::LeftButton);
        return fileBytes(path(name + ".bmp"));
    }
};

TEST_F(KeepingWork, SavedMeasurementsReopenCellForCellAndDrawTheSamePicture)
{
    const MeasurementState before = state(*form);
    // Reference, segment, three vertices and the open row.
    ASSERT_EQ(before.rows.size(), 6);
    const QByteArray picture = savedPicture(*form, "vorher");
    ASSERT_FALSE(picture.isEmpty());

    saveMeasurements(path("probe.mxm"));
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(readMeasurementFile(path("probe.mxm"), form->session().numbers).state, before);
    // Saved: closing asks nothing.
    form->close();
    EXPECT_TRUE(questions.isEmpty()) << questions.join('\n').toStdString();
    form.reset();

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
    const MeasurementState other = state(*form);

    questions.clear();
    answers = { QMessageBox::No };
    answerFileDialog(*form, "open", path("bild.mxm"));
    trigger(*form, "Messungenoeffnen1");
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QDir::toNativeSeparators(copy)))
        << questions[0].toStdString();
    EXPECT_EQ(state(*form), other);

    answers = { QMessageBox::Yes };
    answerFileDialog(*form, "open", path("bild.mxm"));
    trigger(*form, "Messungenoeffnen1");
    EXPECT_EQ(state(*form), measured);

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
    const MeasurementState before = state(*form);
    answers = { c.answer };
    // Speichern first runs the save dialog, then the step goes on.
    const auto afterSave = [&](std::function<void()> then) {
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
        EXPECT_EQ(form->isVisible(), !c.goesOn);
        EXPECT_EQ(QFile::exists(path("Einstellungen.ini")), c.goesOn);
        break;
    case Next::BatchRun:
        afterSave({});
        QMetaObject::invokeMethod(form.get(), "Button2Click");
        EXPECT_EQ(QFile::exists(path("tmp0.bmp")), c.goesOn);
        break;
    }
    EXPECT_EQ(questions, QStringList { kUnsavedQuestion });
    EXPECT_EQ(QFile::exists(path("gesichert.mxm")), c.answer == QMessageBox::Save);
    if (c.answer == QMessageBox::Save)
        EXPECT_EQ(
            readMeasurementFile(path("gesichert.mxm"), form->session().numbers).state, before);
    if (!c.goesOn)
        EXPECT_EQ(state(*form), before);
    else if (c.next != Next::Exit)
        EXPECT_NE(state(*form), before);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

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
    explicit RecoveryFolder(const QString& path)
        : m_previous(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", path.toLocal8Bit());
    }
    ~RecoveryFolder() { qputenv("XDG_DATA_HOME", m_previous); }

private:
    QByteArray m_previous;
};

class Recovery : public MainWindowTest { };

TEST_F(Recovery, AWindowKilledMidSessionIsRestoredAtTheNextStart)
{
    QTemporaryDir userData;
    QProcess crashing;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", userData.path());
    crashing.setProcessEnvironment(environment);
    crashing.start(
        MENSORIX_CRASHING_WINDOW, { dir.path(), testImage("real/hubble_deep_field.jpg") });
    QByteArray output;
    while (output.count('\n') < 2 && crashing.waitForReadyRead(60000))
        output += crashing.readAll();
    ASSERT_TRUE(output.startsWith("bereit\n"))
        << output.toStdString() << crashing.readAllStandardError().toStdString();
    const QString reference = QString::fromUtf8(output.split('\n').at(1));
    // SIGKILL: no handler of the window runs.
    crashing.kill();
    ASSERT_TRUE(crashing.waitForFinished(30000));
    EXPECT_EQ(crashing.exitStatus(), QProcess::CrashExit);

    const RecoveryFolder folder(userData.path());
    auto form = makeWindow();
    answers = { QMessageBox::Yes };
    form->offerRecovery();
    EXPECT_EQ(questions, QStringList { QStringLiteral("Wiederherstellen?") });
    ASSERT_TRUE(form->session().hasImage());
    EXPECT_EQ(form->session().source().size(), QSize(1000, 872));
    QStringList cells;
    for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
        cells.append(form->session().table.cell(column, 1));
    EXPECT_EQ(cells.join(u'|'), reference);
    EXPECT_EQ(form->session().currentUnit(), "µm");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // Taken over: the next window finds nothing to restore, and its own file is
    // not another window's to offer.
    questions.clear();
    auto next = makeWindow();
    next->offerRecovery();
    EXPECT_TRUE(questions.isEmpty()) << questions.join('\n').toStdString();
}

TEST_F(Recovery, EachWindowKeepsItsOwnFileAndANormalEndRemovesIt)
{
    QTemporaryDir userData;
    const RecoveryFolder folder(userData.path());
    const QDir recovery(TForm1::recoveryDirectory());
    const auto files = [&] { return recovery.entryList({ "sitzung-*.mxm" }, QDir::Files); };

    auto first = makeWindow();
    auto second = makeWindow();
    for (TForm1* window : { first.get(), second.get() }) {
        window->openImageFromFile(testImage("real/hubble_deep_field.jpg"));
        // Nothing measured yet, nothing to recover.
        EXPECT_EQ(files().size(), window == first.get() ? 0 : 1)
            << window->session().measurementState().rows.size();
        window->session().table.setCell(mensorix::Kind, 1, mensorix::kindReference);
        window->session().table.setCell(mensorix::X1, 1, "10");
        window->session().table.setCell(mensorix::Y1, 1, "10");
        QMetaObject::invokeMethod(window, "bmpaktualisieren");
    }
    EXPECT_EQ(files().size(), 2);
    first->close();
    EXPECT_EQ(files().size(), 1);
    second.reset();
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

} // namespace
