#include "app/imagecontrol.h"
#include "calibration/filecalibration.h"
#include "files/imagefile.h"
#include "files/tiffcalibration.h"
#include "model/measurementkind.h"
#include "tests/app/mainwindowfixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QSlider>
#include <QStandardPaths>
#include <QTabWidget>
#include <cmath>

using namespace mensorix;

namespace {

// What opening a fixture of tests/data/calibration (120 x 40 pixels) gives in
// the window.
struct Opened {
    const char* file;
    const char* length; // row 1's value for the whole width; nullptr: not applied
    const char* unit;
    const char* status;
    const char* segment; // a separate segment of 100 pixels
    const char* message; // a part of the one message; nullptr: none
};

const Opened kFixtures[] = {
    { "A_cm.tif", "60", "µm", "0,5 µm/Pixel", "50", nullptr },
    { "B_cm_unit_um.tif", "60", "µm", "0,5 µm/Pixel", "50", nullptr },
    { "C_none_unit_micron.tif", "60", "µm", "0,5 µm/Pixel", "50", nullptr },
    { "D_96dpi.tif", nullptr, "", "", "", nullptr },
    { "E_72dpi.tif", nullptr, "", "", "", nullptr },
    { "F_none_unit_nm.tif", "600", "nm", "5 nm/Pixel", "500", nullptr },
    { "G_cm_unit_nm.tif", "600", "nm", "5 nm/Pixel", "500", nullptr },
    { "H_cm_unit_micron.tif", "60", "µm", "0,5 µm/Pixel", "50", nullptr },
    { "I_ome.tif", "39", "µm", "0,325 µm/Pixel", "32,5", nullptr },
    { "J_sem_fei.tif", "595,3128", "nm", "4,961 nm/Pixel", "496,09", nullptr },
    { "K_sem_zeiss.tif", "300", "nm", "2,5 nm/Pixel", "250", nullptr },
    { "L_25400dpi.tif", "120", "µm", "1 µm/Pixel", "100", nullptr },
    { "M_72dpi.jpg", nullptr, "", "", "", nullptr },
    { "N_96dpi.jpg", nullptr, "", "", "", nullptr },
    { "O_300dpi.jpg", nullptr, "", "", "", nullptr },
    { "P_x05_y06.tif", nullptr, "", "", "", "0,5 µm breit, aber 0,6" },
    { "Q_16bit.tif", "60", "µm", "0,5 µm/Pixel", "50", nullptr },
    { "bad_ome_truncated.tif", nullptr, "", "", "", "OME-XML-Beschreibung ist unvollständig" },
    { "bad_zero_resolution.tif", nullptr, "", "", "", "Auflösung der Datei ist 0 Pixel" },
    { "bad_negative_resolution.tif", nullptr, "", "", "", "Auflösung der Datei ist ungültig" },
    { "bad_unknown_unit.tif", nullptr, "", "", "", "unbekannte Einheit \u201Efurlong\u201C" },
};

QString fixture(const char* name)
{
    return testImage((QByteArray("calibration/") + name).constData());
}

// What the window shows of the calibration after an opening.
struct Shown {
    QStringList row1;
    QString scaleBarCaption;
    QString header;
    QString status;
    QStringList messages;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* out)
{
    *out << shown.row1.join('|').toStdString() << " / " << shown.scaleBarCaption.toStdString()
         << " / " << shown.header.toStdString() << " / " << shown.status.toStdString() << " / "
         << shown.messages.join('|').toStdString();
}

class FileCalibrationWindow : public MainWindowTest {
protected:
    std::unique_ptr<TForm1> window(bool readCalibration)
    {
        auto form = makeWindow();
        form->resize(1000, 800);
        child<QCheckBox>(*form, "CheckBoxDateikalibrierung")->setChecked(readCalibration);
        child<QCheckBox>(*form, "Messbilddateioeffnen")->setChecked(false);
        return form;
    }
    Shown shown(TForm1& form)
    {
        Shown s;
        for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
            s.row1.append(form.session().table.cell(column, 1));
        s.scaleBarCaption = child<QGroupBox>(form, "GroupBox5")->title();
        s.header = form.session().table.cell(RealLength, 0);
        s.status = child<QLabel>(form, "massstabinfo")->text();
        s.messages = messages;
        messages.clear();
        return s;
    }
    void segment(TForm1& form, QPoint from, QPoint to)
    {
        auto* image = child<ImageControl>(form, "Image1");
        for (const QPoint at : { from, to }) {
            QTest::mouseMove(image, at);
            QTest::mouseClick(image, Qt::LeftButton, {}, at);
        }
    }
    // A fresh window opening these pixels without any metadata: what every
    // fixture of 120 x 40 pixels opens as when nothing in it is applied.
    const Shown& plainOpening()
    {
        if (!m_plain) {
            auto plain = window(true);
            const QString copy = path("ohne.bmp");
            writeBmpFile(copy, readImageFile(fixture("A_cm.tif")));
            openThroughDialog(*plain, copy);
            m_plain = shown(*plain);
        }
        return *m_plain;
    }
    // Answers the save dialog with a name and a filter, as a user would.
    void answerSaveDialog(TForm1& form, const QString& name, int filter)
    {
        auto* dialog = child<QFileDialog>(form, "save");
        QTimer::singleShot(0, dialog, [dialog, name, filter] {
            dialog->selectNameFilter(dialog->nameFilters().value(filter));
            if (QWidget* focused = dialog->focusWidget())
                focused->clearFocus();
            dialog->selectFile(name);
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        });
    }

private:
    std::optional<Shown> m_plain;
};

TEST_F(FileCalibrationWindow, EachFixtureOpensWithItsCalibrationOrAsAPictureWithoutOne)
{
    for (const Opened& c : kFixtures) {
        SCOPED_TRACE(c.file);
        auto form = window(true);
        openThroughDialog(*form, fixture(c.file));
        ASSERT_EQ(form->session().source().size(), QSize(120, 40));
        EXPECT_EQ(child<QSlider>(*form, "track")->value(), 100);
        if (!c.length) {
            // Opened as the same pixels without any metadata are.
            const QStringList expectedMessages = std::exchange(messages, {});
            const Shown got = shown(*form);
            const Shown& expected = plainOpening();
            if (c.message) {
                ASSERT_EQ(expectedMessages.size(), 1) << expectedMessages.join('\n').toStdString();
                EXPECT_TRUE(expectedMessages[0].startsWith(
                    QStringLiteral("Die Kalibrierung der Bilddatei \"%1\" wird nicht übernommen: ")
                        .arg(QDir::toNativeSeparators(fixture(c.file)))))
                    << expectedMessages[0].toStdString();
                EXPECT_TRUE(expectedMessages[0].contains(QString::fromUtf8(c.message)))
                    << expectedMessages[0].toStdString();
                EXPECT_TRUE(expectedMessages[0].endsWith(
                    QStringLiteral("Das Bild wird ohne Kalibrierung geöffnet.")));
            } else {
                EXPECT_TRUE(expectedMessages.isEmpty())
                    << expectedMessages.join('\n').toStdString();
            }
            EXPECT_EQ(got, expected);
            EXPECT_TRUE(got.status.isEmpty());
            continue;
        }
        ASSERT_TRUE(form->session().source() == readImageFile(fixture(c.file)));
        const QString unit = QString::fromUtf8(c.unit);
        const Shown got = shown(*form);
        EXPECT_EQ(got.row1,
            QStringList(
                { kindReference, "0", "0", "120", "0", "120", QString::fromUtf8(c.length) }));
        EXPECT_EQ(got.scaleBarCaption, "Maßstabsbalken [" + unit + "]");
        EXPECT_EQ(got.header, "entspricht [" + unit + "]");
        EXPECT_EQ(got.status, "Kalibrierung aus der Bilddatei: " + QString::fromUtf8(c.status));
        EXPECT_TRUE(got.messages.isEmpty()) << got.messages.join('\n').toStdString();
        EXPECT_FALSE(child<QCheckBox>(*form, "Referenzstreckeanzeigen")->isChecked());

        // No reference to measure: the first segment is a measurement.
        child<QToolButton>(*form, "strecke")->click();
        segment(*form, { 10, 20 }, { 110, 20 });
        EXPECT_FALSE(form->findChild<QDialog*>("Form2")->isVisible());
        EXPECT_EQ(form->session().table.cell(Kind, 2), kindSeparateSegment);
        EXPECT_EQ(form->session().table.cell(Distance, 2), "100");
        EXPECT_EQ(form->session().table.cell(RealLength, 2), QString::fromUtf8(c.segment));
    }
}

TEST_F(FileCalibrationWindow, WithTheSettingOffEveryFixtureOpensAsAPictureWithoutMetadata)
{
    for (const Opened& c : kFixtures) {
        SCOPED_TRACE(c.file);
        auto off = window(false);
        openThroughDialog(*off, fixture(c.file));
        const Shown got = shown(*off);
        EXPECT_EQ(got, plainOpening());
        EXPECT_TRUE(got.messages.isEmpty());
    }
}

TEST_F(FileCalibrationWindow, TheSettingIsKeptInAFileOfItsOwnAndTheSettingsFileKeepsItsLines)
{
    {
        auto form = makeWindow();
        auto* box = child<QCheckBox>(*form, "CheckBoxDateikalibrierung");
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(box->text(), "Kalibrierung aus der Bilddatei übernehmen?");
        EXPECT_EQ(box->parentWidget(), child<QWidget>(*form, "TabSheet3"));
        form->close();
    }
    EXPECT_FALSE(QFileInfo::exists(path("Dateikalibrierung.txt")));
    const QByteArray settings = fileBytes(path("Einstellungen.ini"));
    EXPECT_EQ(settings.count("\r\n"), 14);
    {
        auto form = makeWindow();
        auto* box = child<QCheckBox>(*form, "CheckBoxDateikalibrierung");
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        EXPECT_FALSE(box->isChecked());
        form->close();
    }
    EXPECT_EQ(fileBytes(path("Dateikalibrierung.txt")), "nicht uebernehmen\n");
    EXPECT_EQ(fileBytes(path("Einstellungen.ini")), settings);
    auto form = makeWindow();
    EXPECT_FALSE(child<QCheckBox>(*form, "CheckBoxDateikalibrierung")->isChecked());
    openThroughDialog(*form, fixture("A_cm.tif"));
    EXPECT_TRUE(form->session().table.cell(RealLength, 1).isEmpty());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(FileCalibrationWindow, AStoredScaleChosenLaterOverridesIt)
{
    auto form = window(true);
    openThroughDialog(*form, fixture("A_cm.tif"));
    ASSERT_EQ(form->session().table.cell(RealLength, 1), "60");
    // The sample scale of a first start: 90 µm for the whole width.
    auto* list = child<QListWidget>(*form, "massstabsliste");
    QListWidgetItem* item = list->findItems("abc", Qt::MatchExactly).value(0);
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    EXPECT_EQ(form->session().table.cell(RealLength, 1), "90");
    EXPECT_TRUE(child<QLabel>(*form, "massstabinfo")->text().startsWith("Maßstab \u201Eabc\u201C"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// The pixel size of a TIFF saved at a zoom: of its own pixels.
const int kZooms[] = { 100, 250, 37 };

class SavedTiff : public FileCalibrationWindow {
protected:
    // Saves A (0.5 µm a pixel) as TIFF at each zoom; the paths, by zoom.
    QStringList saveAtEachZoom()
    {
        auto form = window(true);
        openThroughDialog(*form, fixture("A_cm.tif"));
        QStringList saved;
        for (const int zoom : kZooms) {
            child<QSlider>(*form, "track")->setValue(zoom);
            const QString name = path(QStringLiteral("zoom%1").arg(zoom));
            answerSaveDialog(*form, name + ".tif", 2);
            QTest::mouseClick(child<QToolButton>(*form, "speichern2"), Qt::LeftButton);
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            saved.append(name + ".tif");
            EXPECT_TRUE(QFileInfo::exists(saved.last()));
            EXPECT_EQ(readImageFile(saved.last()).size(),
                QSize(int(std::nearbyint(120 * zoom / 100.0)),
                    int(std::nearbyint(40 * zoom / 100.0))));
        }
        return saved;
    }
};

TEST_F(SavedTiff, OpensCalibratedWithThePixelSizeAtItsZoom)
{
    const QStringList saved = saveAtEachZoom();
    for (int i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(saved[i].toStdString());
        const double expected = 0.5 * 100 / kZooms[i];
        auto form = window(true);
        openThroughDialog(*form, saved[i]);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        const std::optional<double> read = calibratedPixelSize(form->session());
        ASSERT_TRUE(read);
        EXPECT_NEAR(*read, expected, 1e-6 * expected);
        EXPECT_EQ(form->session().currentUnit(), "µm");
        EXPECT_TRUE(child<QLabel>(*form, "massstabinfo")
                        ->text()
                        .startsWith("Kalibrierung aus der Bilddatei: "));
    }
}

TEST_F(SavedTiff, AnUncalibratedSaveWritesNoResolution)
{
    auto form = window(false);
    openThroughDialog(*form, fixture("A_cm.tif"));
    answerSaveDialog(*form, path("ohne.tif"), 2);
    QTest::mouseClick(child<QToolButton>(*form, "speichern2"), Qt::LeftButton);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const FileCalibration read
        = readFileCalibration(path("ohne.tif"), NumberTexts(QLatin1Char(',')));
    EXPECT_FALSE(read.pixelSize);
    EXPECT_TRUE(read.problem.isEmpty());
    EXPECT_FALSE(fileBytes(path("ohne.tif")).contains("ImageJ="));
}

// The peer reads what the program writes: ImageJ, headless under a virtual
// display. Runs where ImageJ is installed (CTest passes where it found it).
TEST_F(SavedTiff, OpensCalibratedInImageJ)
{
    const QString java = qEnvironmentVariable("MENSORIX_JAVA");
    const QString imageJ = qEnvironmentVariable("MENSORIX_IMAGEJ_JAR");
    const QString xvfbRun = qEnvironmentVariable("MENSORIX_XVFB_RUN");
    if (java.isEmpty() || imageJ.isEmpty() || xvfbRun.isEmpty())
        GTEST_SKIP() << "ImageJ is not installed";
    const QStringList saved = saveAtEachZoom();
    const QString macro = path("pixelgroesse.ijm");
    putFile(macro,
        "open(getArgument());\n"
        "getPixelSize(unit, width, height);\n"
        "print(\"unit=\" + unit + \" width=\" + d2s(width, -9) + \" height=\" + d2s(height, -9));\n"
        "close();\n");
    for (int i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(saved[i].toStdString());
        QProcess imagej;
        imagej.start(xvfbRun,
            { "-a", java, "-Dstdout.encoding=UTF-8", "-Dsun.stdout.encoding=UTF-8", "-cp", imageJ,
                "ij.ImageJ", "-batch", macro, saved[i] });
        ASSERT_TRUE(imagej.waitForFinished(120000));
        const QString out
            = QString::fromUtf8(imagej.readAllStandardOutput() + imagej.readAllStandardError());
        const QRegularExpression line(QStringLiteral("unit=(\\S+) width=(\\S+) height=(\\S+)"));
        const QRegularExpressionMatch match = line.match(out);
        ASSERT_TRUE(match.hasMatch()) << out.toStdString();
        const double expected = 0.5 * 100 / kZooms[i];
        EXPECT_EQ(match.captured(1), "µm") << out.toStdString();
        for (const int group : { 2, 3 })
            EXPECT_NEAR(match.captured(group).toDouble(), expected, 1e-6 * expected)
                << out.toStdString();
    }
}

} // namespace
