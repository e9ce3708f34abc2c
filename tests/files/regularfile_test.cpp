// Only regular files are read: a FIFO (which would wait for a writer for
// ever), a link to /dev/zero (which never ends) and a folder are refused
// before they are opened, by every reader of outside files, with one message
// naming the file; a link to a regular file reads as the file.
#include "files/filecalibrationsetting.h"
#include "files/imagefile.h"
#include "files/measurementfile.h"
#include "files/picturebudget.h"
#include "files/programfiles.h"
#include "files/regularfile.h"
#include "files/savedsize.h"
#include "files/scalebarstylefile.h"
#include "files/scalewidths.h"
#include "files/textfile.h"
#include "files/tiffcalibration.h"
#include "model/errors.h"
#include "model/numbertext.h"
#include "output/interchange.h"
#include "session/imageopening.h"
#include "support/hostilefiles.h"
#include "support/testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

enum class Kind { Fifo, DevZero, Folder };

const char* kindName(Kind kind)
{
    return kind == Kind::Fifo ? "FIFO" : kind == Kind::DevZero ? "link to /dev/zero" : "folder";
}

class RegularFiles : public testing::TestWithParam<Kind> {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // A file of the kind under the name, in the test's folder.
    QString made(const QString& name)
    {
        const QString path = dir.filePath(name);
        switch (GetParam()) {
        case Kind::Fifo:
            EXPECT_TRUE(hostile::makeFifo(path)) << name.toStdString();
            break;
        case Kind::DevZero:
            EXPECT_TRUE(hostile::linkToDevZero(path)) << name.toStdString();
            break;
        case Kind::Folder:
            EXPECT_TRUE(QDir(dir.path()).mkdir(name)) << name.toStdString();
            break;
        }
        return path;
    }
    QTemporaryDir dir;
};

void expectRefusedNaming(const std::function<void()>& read, const QString& path)
{
    try {
        read();
        ADD_FAILURE() << "read " << path.toStdString();
    } catch (const FileError& error) {
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path)))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains("keine gewöhnliche Datei")
            || error.message().contains("ein Ordner"))
            << error.message().toStdString();
    }
}

TEST_P(RegularFiles, EveryReaderRefusesItBeforeOpening)
{
    SCOPED_TRACE(kindName(GetParam()));
    const NumberTexts numbers;
    const struct {
        const char* name;
        std::function<void(const QString&)> read;
    } readers[] = {
        { "bytes.txt", [](const QString& p) { readFileBytes(p); } },
        { "lines.txt", [](const QString& p) { readTextFile(p); } },
        { "bild.jpg", [](const QString& p) { readImageFile(p); } },
        { "bild.png", [](const QString& p) { readImageFile(p); } },
        { "bild.tif", [](const QString& p) { readImageFile(p); } },
        { "bild.bmp", [](const QString& p) { readImageFile(p); } },
        { "kopie.jpg",
            [this](const QString& p) { readImageFileWithBmpCopy(p, dir.filePath("tmp.bmp")); } },
        { "messung.mxm", [&numbers](const QString& p) { readMeasurementFile(p, numbers); } },
        { "pruefsumme.jpg", [](const QString& p) { sha256OfFile(p); } },
        { "RoiSet.zip", [](const QString& p) { readRoiSet(p); } },
        { "flaechen.geojson", [](const QString& p) { readGeoJson(p); } },
    };
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.name);
        const QString path = made(QString::fromUtf8(reader.name));
        expectRefusedNaming([&] { reader.read(path); }, path);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("tmp.bmp")));

    // The size probes and the calibration of a picture say nothing.
    const QString probed = made("probe.png");
    EXPECT_FALSE(imageFileSize(probed).isValid());
    EXPECT_FALSE(pictureFileSize(made("probe.jpg")).isValid());
    EXPECT_FALSE(oversizedPicture(made("probe.tif")));
    EXPECT_FALSE(readFileCalibration(made("kalibriert.tif"), numbers).pixelSize);
}

TEST_P(RegularFiles, ProgramFilesReportItOnceAndKeepTheirDefaults)
{
    SCOPED_TRACE(kindName(GetParam()));
    made(kScaleFileName);
    made(kSettingsFileName);
    const ProgramFiles files(dir.path());
    const ProgramFiles::StartupState state = files.load();
    ASSERT_EQ(state.messages.size(), 2) << state.messages.join('\n').toStdString();
    EXPECT_TRUE(state.messages[0].contains(kScaleFileName));
    EXPECT_TRUE(state.messages[1].contains(kSettingsFileName));
    EXPECT_FALSE(state.writeScaleFileBack);
    EXPECT_EQ(state.scaleLines, ScaleLibrary::sampleLines());

    QStringList problems;
    EXPECT_EQ(readScaleBarStyle(made(kScaleBarStyleFileName), &problems), ScaleBarStyle());
    EXPECT_TRUE(readFileCalibrationSetting(made(kFileCalibrationSettingFileName), &problems));
    ASSERT_EQ(problems.size(), 2) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems[0].contains(kScaleBarStyleFileName));
    EXPECT_TRUE(problems[1].contains(kFileCalibrationSettingFileName));
    // The quiet ones fall back to what they give for an unreadable file.
    EXPECT_EQ(readSavedSize(made(kSavedSizeFileName)), SavedSize::AsShown);
    EXPECT_FALSE(storedScaleWidth(made(kScaleWidthsFileName), { "Lupe", "12", "mm" }));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RegularFiles, testing::Values(Kind::Fifo, Kind::DevZero, Kind::Folder));

TEST(RegularFile, ALinkToARegularFileReadsAsTheFileAndReadsStopAtItsSize)
{
    QTemporaryDir dir;
    putFile(dir.filePath("echt.txt"), "Lupe\r\n12\r\nmm\r\n");
    ASSERT_TRUE(QFile::link(dir.filePath("echt.txt"), dir.filePath("link.txt")));
    EXPECT_EQ(notRegularFileReason(dir.filePath("link.txt")), QString());
    EXPECT_EQ(readTextFile(dir.filePath("link.txt")), QStringList({ "Lupe", "12", "mm" }));
    // Missing files are left to the open, which names them in its own words.
    EXPECT_EQ(notRegularFileReason(dir.filePath("fehlt.txt")), QString());
    EXPECT_THROW(readFileBytes(dir.filePath("fehlt.txt")), FileError);
    // A dangling link is missing too.
    ASSERT_TRUE(QFile::link(dir.filePath("weg.txt"), dir.filePath("haengt.txt")));
    EXPECT_THROW(readFileBytes(dir.filePath("haengt.txt")), FileError);
}

} // namespace
