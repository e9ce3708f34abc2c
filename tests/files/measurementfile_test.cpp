#include "files/measurementfile.h"
#include "model/errors.h"
#include "support/testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

MeasurementFile sampleContent(const QString& imagePath)
{
    MeasurementFile content;
    content.imagePath = imagePath;
    content.imageSha256 = QByteArray(64, 'a');
    content.state.referenceWidth = 1234;
    content.state.unit = QStringLiteral("µm");
    content.state.shownUnit = QStringLiteral("µm");
    content.state.column6Header = QStringLiteral("entspricht [µm]");
    content.state.scaleBarText = QStringLiteral("50");
    content.state.rows = {
        { "Referenzmessung", "10", "20", "110", "20", "100", "15" },
        { "Text", "5", "6", "", "", "Zeile 1\r\nZeile\t2 \\n kein Umbruch", "Zelle mit Ä ß 😀" },
        { "", "", "", "", "", "", "" },
    };
    return content;
}

TEST(MeasurementFile, RoundTripKeepsEveryCellAndFindsTheImageRelativeToTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("bilder/messungen"));
    const QString image = dir.filePath("bilder/probe 1.jpg");
    const MeasurementFile written = sampleContent(image);
    const QString path = dir.filePath("bilder/messungen/probe.mxm");
    writeMeasurementFile(path, written);
    EXPECT_EQ(readMeasurementFile(path), written);
    EXPECT_TRUE(fileBytes(path).startsWith("Mensorix-Messungen 1\nBild\t../probe 1.jpg\n"));

    // The folder moved as a whole still finds its image.
    QTemporaryDir other;
    ASSERT_TRUE(QDir().rename(dir.filePath("bilder"), other.filePath("kopie")));
    EXPECT_EQ(readMeasurementFile(other.filePath("kopie/messungen/probe.mxm")).imagePath,
        other.filePath("kopie/probe 1.jpg"));
}

TEST(MeasurementFile, Sha256OfAFileIsItsLowerCaseHexDigest)
{
    QTemporaryDir dir;
    putFile(dir.filePath("abc"), "abc");
    EXPECT_EQ(sha256OfFile(dir.filePath("abc")),
        "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_THROW(sha256OfFile(dir.filePath("fehlt")), FileError);
}

struct DamagedCase {
    const char* name;
    QByteArray bytes;
    int line;
};

class DamagedMeasurementFile : public testing::TestWithParam<DamagedCase> { };

TEST_P(DamagedMeasurementFile, GivesOneErrorNamingTheFileAndTheLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kaputt.mxm");
    putFile(path, GetParam().bytes);
    try {
        readMeasurementFile(path);
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path)))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("Zeile %1:").arg(GetParam().line)))
            << error.message().toStdString();
    }
}

const QByteArray kHead = "Mensorix-Messungen 1\nBild\ta.jpg\nSHA-256\t" + QByteArray(64, 'a')
    + "\nReferenzbreite\t0\nEinheit\t\nEinheit der Beschriftung\t\nSpalte 6\tentspricht\nMa\xC3\x9F"
      "stabsbalken\t0\n";

INSTANTIATE_TEST_SUITE_P(MeasurementFile, DamagedMeasurementFile,
    testing::Values(DamagedCase { "Empty", "", 1 },
        DamagedCase { "ForeignFile", "Referenzstrecke anzeigen?\r\n1\r\n", 1 },
        DamagedCase { "LaterVersion", "Mensorix-Messungen 2\n", 1 },
        DamagedCase { "NotUtf8", "Mensorix-Messungen 1\n\xB5m\n", 1 },
        DamagedCase { "BadHash", "Mensorix-Messungen 1\nBild\ta.jpg\nSHA-256\txyz\n", 3 },
        DamagedCase { "MissingKey", "Mensorix-Messungen 1\nBild\ta.jpg\nEinheit\tmm\n", 3 },
        DamagedCase { "ReferenceWidthNoNumber",
            "Mensorix-Messungen 1\nBild\ta.jpg\nSHA-256\t" + QByteArray(64, 'a')
                + "\nReferenzbreite\tbreit\n",
            4 },
        DamagedCase { "NoRows", kHead + "Zeilen\t0\n", 9 },
        DamagedCase { "FewerRowsThanSaid", kHead + "Zeilen\t2\n\t\t\t\t\t\t\n", 9 },
        DamagedCase { "AThousandMillionRowsSaid", kHead + "Zeilen\t999999999\n\t\t\t\t\t\t\n", 9 },
        DamagedCase { "RowWithSixCells", kHead + "Zeilen\t1\n\t\t\t\t\t\n", 10 },
        DamagedCase { "UnknownEscape", kHead + "Zeilen\t1\n\\x\t\t\t\t\t\t\n", 10 },
        DamagedCase { "TextAfterTheRows", kHead + "Zeilen\t1\n\t\t\t\t\t\t\nmehr\n", 9 }),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

} // namespace
