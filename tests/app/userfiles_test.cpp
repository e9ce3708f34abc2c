/*
 * Checks where the program keeps its files: beside itself when its directory can be written,
 * otherwise in the user's own configuration and runtime directories. The fixture points the XDG
 * variables into a temporary home and takes write permission from the program directory. The tests
 * then compare paths, take one window through opening, calibrating, measuring, saving and closing,
 * and start a second window that must read back what the first one stored.
 */
#include "app/imagecontrol.h"
#include "files/programfiles.h"
#include "tests/app/mainwindowfixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QSlider>
#include <QStandardPaths>

using namespace mensorix;

namespace {

// An installed program: its directory cannot be written, so the user's own
// directories hold the files. Running as root, where permission bits do not
// stop writes, the check is answered for the file system.
class ReadOnlyProgramDirectory : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(home.isValid());
        // The environment belongs to the whole process, so the old values are kept before the
        // first one is overwritten.
        for (const char* name : { "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME" })
            saved.append({ name, qgetenv(name) });
        QDir(home.path()).mkpath(QStringLiteral("config"));
        QDir(home.path()).mkpath(QStringLiteral("cache"));
        QDir(home.path()).mkpath(QStringLiteral("runtime"));
        // Qt expects the runtime directory to be private to its owner, so the mode is set to 0700
        // whatever the umask gave.
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", home.filePath(QStringLiteral("runtime")).toUtf8());
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    void TearDown() override
    {
        // Write permission comes back first, since nothing inside the directory could be deleted
        // without it.
        QFile::setPermissions(
            dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        for (const auto& [name, value] : saved)
            qputenv(name, value);
        MainWindowTest::TearDown();
    }
    // The caller owns the window. The exposure check is an EXPECT because ASSERT can only be used
    // in functions returning void.
    std::unique_ptr<TForm1> makeInstalledWindow()
    {
        auto form = std::make_unique<TForm1>(
            ProgramFiles::locate(dir.path(), [](const QString&) { return false; }));
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    // The location is asked for at each call, so it follows the redirected XDG_CONFIG_HOME and
    // matches only while the fixture's environment is in place.
    QString userFile(const QString& name) const
    {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
            .filePath(name);
    }

    QTemporaryDir home;
    // Names are string literals, so the bare pointers stay valid until TearDown.
    QList<std::pair<const char*, QByteArray>> saved;
};

// Answers the save dialog from a timer that is queued before the click, so that it fires in the
// event loop while the dialog is open.
void saveThroughDialog(TForm1& form, const QString& file)
{
    auto* dialog = form.findChild<QFileDialog*>(QStringLiteral("save"));
    ASSERT_NE(dialog, nullptr);
    QTimer::singleShot(0, dialog, [dialog, file] {
        // QFileDialog::selectFile leaves the name field alone while that field has the focus, so
        // the focus is taken away first.
        if (QWidget* focused = dialog->focusWidget())
            focused->clearFocus();
        dialog->selectFile(file);
        // QFileDialog makes done protected, QDialog has it public; the virtual call still reaches
        // the file dialog's own version.
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    QTest::mouseClick(form.findChild<QToolButton*>(QStringLiteral("speichern2")), Qt::LeftButton);
}

TEST(ProgramFilesPlace, AWritableProgramDirectoryKeepsEverythingBesideTheProgram)
{
    QTemporaryDir directory;
    const ProgramFiles files = ProgramFiles::locate(directory.path());
    EXPECT_EQ(files.directory(), directory.path());
    EXPECT_EQ(files.tempImagePath(), directory.filePath("tmp.bmp"));
    // The probe leaves nothing behind.
    EXPECT_TRUE(QDir(directory.path()).isEmpty());
    // A directory that does not exist counts as one that cannot be written.
    EXPECT_FALSE(ProgramFiles::canWriteInto(directory.filePath("missing")));
}

TEST_F(ReadOnlyProgramDirectory, EachWindowKeepsItsOwnPictureInTheRuntimeDirectory)
{
    // Both objects are alive at once, like two open windows on one installation.
    const ProgramFiles first
        = ProgramFiles::locate(dir.path(), [](const QString&) { return false; });
    const ProgramFiles second
        = ProgramFiles::locate(dir.path(), [](const QString&) { return false; });
    EXPECT_EQ(first.path("Einstellungen.ini"), userFile("Einstellungen.ini"));
    EXPECT_NE(first.tempImagePath(), second.tempImagePath());
    for (const QString& picture : { first.tempImagePath(), second.tempImagePath() }) {
        // Both paths start in the runtime directory and end in the same file name, so the
        // difference must lie in a directory between them.
        EXPECT_TRUE(picture.startsWith(home.filePath("runtime") + '/')) << picture.toStdString();
        EXPECT_EQ(QFileInfo(picture).fileName(), "tmp.bmp");
    }
}

TEST_F(ReadOnlyProgramDirectory, OpeningMeasuringSavingAndExitingGiveNoMessage)
{
    // The save dialog adds the type's extension.
    const QString saved = home.filePath("Messbild.bmp");
    {
        auto form = makeInstalledWindow();
        // Taken while the window is open, because the path is needed again after it has closed.
        const QString picture = form->session().files.tempImagePath();
        QImage made(384, 303, QImage::Format_RGB32);
        made.fill(Qt::darkCyan);
        ASSERT_TRUE(made.save(home.filePath("bild.bmp")));
        openThroughDialog(*form, home.filePath("bild.bmp"));
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_TRUE(QFileInfo::exists(picture));

        // A stored scale calibrates the picture; then one segment is measured.
        auto* scales = child<QListWidget>(*form, "massstabsliste");
        const QRect entry = scales->visualItemRect(scales->item(1));
        QTest::mouseClick(scales->viewport(), Qt::LeftButton, {}, entry.center());
        auto* image = child<ImageControl>(*form, "Image1");
        QTest::mouseMove(image, QPoint(20, 20));
        QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseMove(image, QPoint(120, 20));
        QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(120, 20));
        // Column 5 is the distance in pixels: from x = 20 to x = 120 at one height gives 100. Row
        // 1 belongs to the scale, so the first segment is in row 2.
        EXPECT_EQ(form->session().table.cell(5, 2), "100");

        // This box and the slider below carry the values that the second window must show at the
        // end.
        child<QCheckBox>(*form, "Messbilddateioeffnen")->setChecked(false);
        child<QSlider>(*form, "linienstaerke")->setValue(4);
        saveThroughDialog(*form, home.filePath("Messbild"));
        EXPECT_TRUE(QFileInfo::exists(saved));
        form->close();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        // The window object still exists here, so closing it is what must remove the picture, not
        // its destructor.
        EXPECT_FALSE(QFileInfo::exists(picture));
    }
    // Holds even where permission bits stop nobody: no file was put beside the program.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(userFile("Einstellungen.ini")));
    EXPECT_TRUE(QFileInfo::exists(userFile("Massstaebe.txt")));

    auto next = makeInstalledWindow();
    EXPECT_EQ(child<QSlider>(*next, "linienstaerke")->value(), 4);
    EXPECT_FALSE(child<QCheckBox>(*next, "Messbilddateioeffnen")->isChecked());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

} // namespace
