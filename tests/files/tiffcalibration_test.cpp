#include "files/imagefile.h"
#include "files/tiffcalibration.h"
#include "support/testfiles.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <tiffio.h>

using namespace mensorix;

namespace {

const NumberTexts kComma(QLatin1Char(','));

QString fixture(const char* name)
{
    return QStringLiteral(MENSORIX_TESTDATA_DIR "/calibration/") + QString::fromUtf8(name);
}

struct Expected {
    const char* file;
    double size; // 0: no pixel size
    const char* unit;
    const char* problem; // a part of the message; nullptr: none
};

// The pictures of tests/data/calibration, made by its make_fixtures.py.
const Expected kFixtures[] = {
    { "A_cm.tif", 0.5, "µm", nullptr },
    { "B_cm_unit_um.tif", 0.5, "µm", nullptr },
    { "C_none_unit_micron.tif", 0.5, "µm", nullptr },
    { "D_96dpi.tif", 0, "", nullptr },
    { "E_72dpi.tif", 0, "", nullptr },
    { "F_none_unit_nm.tif", 5, "nm", nullptr },
    { "G_cm_unit_nm.tif", 5, "nm", nullptr },
    { "H_cm_unit_micron.tif", 0.5, "µm", nullptr },
    { "I_ome.tif", 0.325, "µm", nullptr },
    { "J_sem_fei.tif", 4.96094, "nm", nullptr },
    { "K_sem_zeiss.tif", 2.5, "nm", nullptr },
    { "L_25400dpi.tif", 1, "µm", nullptr },
    { "M_72dpi.jpg", 0, "", nullptr },
    { "N_96dpi.jpg", 0, "", nullptr },
    { "O_300dpi.jpg", 0, "", nullptr },
    { "P_x05_y06.tif", 0, "", "0,5 µm breit, aber 0,6" },
    { "Q_16bit.tif", 0.5, "µm", nullptr },
    { "bad_ome_truncated.tif", 0, "", "OME-XML-Beschreibung ist unvollständig" },
    { "bad_zero_resolution.tif", 0, "", "Auflösung der Datei ist 0 Pixel" },
    { "bad_negative_resolution.tif", 0, "", "Auflösung der Datei ist ungültig" },
    { "bad_unknown_unit.tif", 0, "", "unbekannte Einheit \u201Efurlong\u201C" },
};

void expectCalibration(const FileCalibration& got, const Expected& want)
{
    if (want.size > 0) {
        ASSERT_TRUE(got.pixelSize.has_value()) << got.problem.toStdString();
        EXPECT_NEAR(got.pixelSize->size, want.size, want.size * 1e-6);
        EXPECT_EQ(got.pixelSize->unit, QString::fromUtf8(want.unit));
    } else {
        EXPECT_FALSE(got.pixelSize.has_value()) << got.pixelSize->size;
    }
    if (want.problem)
        EXPECT_TRUE(got.problem.contains(QString::fromUtf8(want.problem)))
            << got.problem.toStdString();
    else
        EXPECT_TRUE(got.problem.isEmpty()) << got.problem.toStdString();
}

TEST(TiffCalibration, EveryFixtureGivesItsPixelSizeOrNoneOrItsProblem)
{
    for (const Expected& want : kFixtures) {
        SCOPED_TRACE(want.file);
        const QString path = fixture(want.file);
        ASSERT_TRUE(QFileInfo::exists(path));
        // Every fixture is a picture the program opens.
        const QImage picture = readImageFile(path);
        EXPECT_EQ(picture.size(), QSize(120, 40));
        expectCalibration(readFileCalibration(path, kComma), want);
    }
}

TEST(TiffCalibration, ATiffNamedOtherwiseIsNotAskedAndBytesReadAlike)
{
    const QByteArray bytes = fileBytes(fixture("A_cm.tif"));
    expectCalibration(readTiffCalibration(bytes, kComma), { "", 0.5, "µm", nullptr });
    QTemporaryDir dir;
    putFile(dir.filePath("A.bmp"), bytes);
    EXPECT_FALSE(readFileCalibration(dir.filePath("A.bmp"), kComma).pixelSize);
    EXPECT_FALSE(readFileCalibration(dir.filePath("missing.tif"), kComma).pixelSize);
    EXPECT_FALSE(readTiffCalibration("no tiff at all", kComma).pixelSize);
}

TEST(TiffCalibration, AMegabyteDescriptionIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lang.tif");
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    ASSERT_NE(tiff, nullptr);
    const QByteArray description
        = "ImageJ=1.53t\nunit=um\n" + QByteArray(kMaxMetadataTextBytes, 'x');
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 4);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 1);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff, TIFFTAG_IMAGEDESCRIPTION, description.constData());
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, 20000.0);
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, 20000.0);
    unsigned char row[4] = { 1, 2, 3, 4 };
    ASSERT_EQ(TIFFWriteScanline(tiff, row, 0, 0), 1);
    TIFFClose(tiff);

    const FileCalibration got = readFileCalibration(path, kComma);
    EXPECT_FALSE(got.pixelSize);
    EXPECT_TRUE(got.problem.contains(
        QStringLiteral("Die Bildbeschreibung der Datei ist %1 Bytes lang; mehr als 1 MB wird "
                       "nicht gelesen.")
            .arg(description.size())))
        << got.problem.toStdString();
    EXPECT_EQ(readImageFile(path).size(), QSize(4, 1));
}

// The rules at their edges, on the tags alone.
struct TagCase {
    const char* name;
    TiffCalibrationTags tags;
    Expected want;
};

TiffCalibrationTags resolution(double x, std::optional<double> y, int unit,
    std::optional<QByteArray> description = std::nullopt)
{
    TiffCalibrationTags tags;
    tags.xResolution = x;
    tags.yResolution = y;
    tags.resolutionUnit = unit;
    tags.description = std::move(description);
    return tags;
}

TiffCalibrationTags withDescription(TiffCalibrationTags tags, QByteArray description)
{
    tags.description = std::move(description);
    return tags;
}

TEST(TiffCalibration, RulesAtTheirEdges)
{
    const QByteArray ome = R"(<?xml version="1.0"?><OME><Image><Pixels PhysicalSizeX="%X"
        PhysicalSizeXUnit="%U" PhysicalSizeY="%Y"/></Image></OME>)";
    const auto omeWith = [&](const char* x, const char* unit, const char* y) {
        QByteArray text = ome;
        return text.replace("%X", x).replace("%U", unit).replace("%Y", y);
    };
    TiffCalibrationTags fei;
    fei.semIni = "[Scan]\r\nPixelWidth=5e-07\r\n[Other]\r\nPixelHeight=9\r\n";
    fei.xResolution = 72;
    TiffCalibrationTags feiZero;
    feiZero.semIni = "[Scan]\nPixelWidth=0\n";
    TiffCalibrationTags zeissTwoLines;
    zeissTwoLines.semParameters
        = "\x01\x02garbage\r\nAP_IMAGE_PIXEL_SIZE\r\nImage Pixel Size = 1,25 \xB5m\r\n";
    TiffCalibrationTags zeissUnknown;
    zeissUnknown.semParameters = "AP_IMAGE_PIXEL_SIZE = 3 parsec\n";

    const TagCase cases[] = {
        { "2540 dpi is a pixel of 10 µm", resolution(2540, 2540, 2), { "", 10, "µm", nullptr } },
        { "2539 dpi is a print density", resolution(2539, 2539, 2), { "", 0, "", nullptr } },
        { "no resolution unit means inch", resolution(96, 96, 2), { "", 0, "", nullptr } },
        { "1000 px/cm is a pixel of 10 µm", resolution(1000, 1000, 3), { "", 10, "µm", nullptr } },
        { "999 px/cm without description is a print density", resolution(999, 999, 3),
            { "", 0, "", nullptr } },
        { "an ImageJ description trusts any centimetre size",
            resolution(10, 10, 3, "ImageJ=1.53t\nunit=mm\n"), { "", 1, "mm", nullptr } },
        { "ImageJ's escaped micro sign",
            resolution(4, std::nullopt, 1, "ImageJ=1.53t\nunit=\\u00B5m\n"),
            { "", 0.25, "µm", nullptr } },
        { "no unit and no description", resolution(4, 4, 1), { "", 0, "", nullptr } },
        { "ImageJ's pixel unit is no calibration",
            resolution(4, 4, 1, "ImageJ=1.53t\nunit=pixel\n"), { "", 0, "", nullptr } },
        { "heights within 1 in 10^4", resolution(20000, 20000 * (1 + 0.9e-4), 3),
            { "", 0.5, "µm", nullptr } },
        { "heights beyond 1 in 10^4", resolution(20000, 20000 * (1 + 1.1e-4), 3),
            { "", 0, "", "Die Pixel sind laut Datei 0,5 µm breit" } },
        { "OME-XML before the resolution",
            withDescription(resolution(72, 72, 2), omeWith("65", "nm", "0.065")),
            { "", 65, "nm", nullptr } },
        { "OME-XML in its own units", withDescription({}, omeWith("1", "mm", "1000")),
            { "", 1, "mm", nullptr } },
        { "OME-XML with a negative size", withDescription({}, omeWith("-0.5", "µm", "0.5")),
            { "", 0, "", "PhysicalSizeX ist \u201E-0.5\u201C, keine positive Zahl" } },
        { "OME-XML with an unknown unit", withDescription({}, omeWith("0.5", "parsec", "0.5")),
            { "", 0, "", "PhysicalSizeX hat die unbekannte Einheit \u201Eparsec\u201C" } },
        { "OME-XML without a size leaves the resolution",
            withDescription(
                resolution(20000, 20000, 3), "<?xml version=\"1.0\"?><OME><Image/></OME>"),
            { "", 0.5, "µm", nullptr } },
        { "the microscope's INI before the resolution", fei, { "", 500, "nm", nullptr } },
        { "the microscope's INI with a width of 0", feiZero,
            { "", 0, "", "[Scan] PixelWidth des Elektronenmikroskops ist \u201E0\u201C" } },
        { "AP_IMAGE_PIXEL_SIZE on the line after its name", zeissTwoLines,
            { "", 1.25, "µm", nullptr } },
        { "AP_IMAGE_PIXEL_SIZE in an unknown unit", zeissUnknown,
            { "", 0, "", "unbekannte Einheit \u201Eparsec\u201C" } },
        { "an impossible size", resolution(1e-10, 1e-10, 1, "ImageJ=\nunit=m\n"),
            { "", 0, "", "so groß oder klein ist kein Pixel" } },
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectCalibration(calibrationFromTags(c.tags, kComma), c.want);
    }
}

TEST(TiffCalibration, UnitSpellings)
{
    const std::pair<const char*, const char*> cases[]
        = { { "µm", "µm" }, { "um", "µm" }, { "micron", "µm" }, { "Microns", "µm" },
              { "\u03BCm", "µm" }, { "nm", "nm" }, { "mm", "mm" }, { "cm", "cm" }, { "m", "m" },
              { " nm ", "nm" }, { "MM", "" }, { "furlong", "" }, { "", "" } };
    for (const auto& [spelling, unit] : cases)
        EXPECT_EQ(normalizedLengthUnit(QString::fromUtf8(spelling)), QString::fromUtf8(unit))
            << spelling;
}

} // namespace
