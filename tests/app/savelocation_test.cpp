/*
 * Checks in which folder the save dialog for the measured image starts, and what the user is told
 * when the saved file is to be opened afterwards. The fixture writes a grey picture into a folder
 * below the test directory and opens it through the dialog. Saving is a click on the tool button,
 * with the answer to the dialog queued beforehand. The tests then compare the starting folder, the
 * files written, the messages and the URLs that reached the launcher.
 */
#include "tests/app/mainwindowfixture.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace {

// Stands in for the desktop's launcher.
class Launcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this slot by its name, which is why the class needs Q_OBJECT.
    void open(const QUrl& url) { opened.append(url); }
};

class SavingWhereTheUserWorks : public MainWindowTest {
protected:
    std::unique_ptr<TForm1> windowWithPictureIn(const QString& folder)
    {
        QDir(dir.path()).mkpath(folder);
        QImage made(200, 150, QImage::Format_RGB32);
        made.fill(Qt::gray);
        const QString file = QDir(path(folder)).filePath("bild.bmp");
        EXPECT_TRUE(made.save(file, "BMP"));
        auto form = makeWindow();
        openThroughDialog(*form, file);
        return form;
    }
    // Saves the measured image under a name and returns the folder the dialog
    // started in.
    QString saveAs(TForm1& form, const QString& name)
    {
        auto* dialog = child<QFileDialog>(form, "save");
        QString startedIn;
        QTimer::singleShot(0, dialog, [dialog, name, &startedIn] {
            // Read before selectFile, because a name with a path can move the dialog to another
            // folder.
            startedIn = dialog->directory().absolutePath();
            if (QWidget* focused = dialog->focusWidget())
                focused->clearFocus();
            dialog->selectFile(name);
            // Called through QDialog, where done is public; this skips the checks that accept
            // would make on the name.
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        });
        QTest::mouseClick(child<QToolButton>(form, "speichern2"), Qt::LeftButton);
        return startedIn;
    }
};

TEST_F(SavingWhereTheUserWorks, TheSaveDialogStartsInTheImagesFolderThenWhereItSavedLast)
{
    auto form = windowWithPictureIn("proben/serie1");
    child<QCheckBox>(*form, "Messbilddateioeffnen")->setChecked(false);
    // This save goes to the test directory itself, so the second one must start there and no
    // longer in the image's folder.
    EXPECT_EQ(saveAs(*form, path("anderswo")), QDir(path("proben/serie1")).absolutePath());
    EXPECT_TRUE(QFile::exists(path("anderswo.bmp")));
    // The next save starts where the last one went.
    EXPECT_EQ(saveAs(*form, path("proben/serie1/messung")), QDir(path("")).absolutePath());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(SavingWhereTheUserWorks, ASavedImageTheSystemCannotOpenIsReported)
{
    auto form = windowWithPictureIn("proben");
    child<QCheckBox>(*form, "Messbilddateioeffnen")->setChecked(true);

    // The headless test platform has no launcher, like a bare system.
    saveAs(*form, path("ohne"));
    EXPECT_TRUE(QFile::exists(path("ohne.bmp")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(path("ohne.bmp"))))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("kann aber nicht geöffnet werden"));

    messages.clear();
    Launcher launcher;
    QDesktopServices::setUrlHandler("file", &launcher, "open");
    saveAs(*form, path("mit"));
    // The handler is registered for the whole process and must be gone before the local launcher
    // is.
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(launcher.opened, QList<QUrl>({ QUrl::fromLocalFile(path("mit.bmp")) }));
}

} // namespace

#include "savelocation_test.moc"
