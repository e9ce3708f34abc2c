#include "tests/files/imagefiletesting.h"

using namespace mensorix;
using namespace imagefiletesting;

namespace {

// A machine of a given memory for one test; the limit is restored whatever happens.
struct MemoryLimit {
    // The destructor sets 0, not the previous limit, so two of these must not overlap: the end of
    // the inner one would also lift the outer one's limit. Being a destructor, it also runs when
    // an ASSERT returns early or an exception passes.
    explicit MemoryLimit(qint64 bytes) { setImageMemoryLimit(bytes); }
    ~MemoryLimit() { setImageMemoryLimit(0); }
};

// --- BMP Suite against the author's reference pictures ---

struct SuiteRow {
    QString file; // relative to bmpsuite/, "g/pal8.bmp"
    QStringList references; // first the author's, then the accepted alternatives
};

void PrintTo(const SuiteRow& row, std::ostream* out)
{
    *out << row.file.toStdString();
}

// Every row of expected.tsv that has a reference picture. q/rgb24prof2.bmp is left
// out: its reference shows an embedded colour profile applied, which no part of
// the program does.
std::vector<SuiteRow> suiteRowsWithReference()
{
    std::vector<SuiteRow> rows;
    const QList<QByteArray> lines = fileBytes(bmpSuite(u"expected.tsv"_qs)).split('\n');
    // The first line holds the column titles. Of the columns, 0 is the file, 2 the author's
    // reference and 3 a comma-separated list of alternatives; "-" stands for none. The empty piece
    // after the last line break has too few cells and drops out.
    for (const QByteArray& line : lines.mid(1)) {
        const QList<QByteArray> cells = line.trimmed().split('\t');
        if (cells.size() < 4 || cells[2] == "-" || cells[0] == "q/rgb24prof2.bmp")
            continue;
        SuiteRow row { QString::fromLatin1(cells[0]), { QString::fromLatin1(cells[2]) } };
        if (cells[3] != "-") {
            for (const QByteArray& alternative : cells[3].split(','))
                row.references.append(QString::fromLatin1(alternative));
        }
        rows.push_back(row);
    }
    return rows;
}

class ImageBmpSuite : public testing::TestWithParam<SuiteRow> { };

// g/ files must open; q/ and b/ files may be refused, but what opens must look right.
TEST_P(ImageBmpSuite, OpensLikeItsReferencePictureOrIsRefused)
{
    // The tests for one file end in one of three ways: refused, which is a failure only under g/;
    // opened in an unexpected format; or compared with its references. A refused q/ or b/ file
    // passes here, and its exact reason is checked by ImageBmpSuiteOutcome.
    const SuiteRow& row = GetParam();
    QImage image;
    try {
        image = readImageFile(bmpSuite(row.file));
    } catch (const FileError& error) {
        if (row.file.startsWith(u"g/"))
            FAIL() << error.message().toStdString();
        return;
    }
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    // The suite's 16-bit references scale 5 and 6 bits to 8 by a rule that readers
    // may follow to within one level.
    const int tolerance = row.file.contains(u"rgb16") || row.file.contains(u"rgba16") ? 1 : 0;
    // Of pal8nonsquare the stored pixel grid (the "-e" alternative) is what a
    // measuring program must show, so any listed reference of the same size counts.
    int smallest = INT_MAX;
    // The best match among the references counts. References of another size are passed over, as
    // their pixels have no counterpart; if none fits, `smallest` stays INT_MAX and the final
    // comparison fails.
    for (const QString& name : row.references) {
        const QImage reference = readPam(bmpSuite(u"ref/"_qs + name));
        ASSERT_FALSE(reference.isNull()) << name.toStdString();
        if (reference.size() == image.size())
            smallest = std::min(smallest, maxChannelDifference(image, reference));
    }
    EXPECT_LE(smallest, tolerance) << image.width() << "x" << image.height();
}

INSTANTIATE_TEST_SUITE_P(Image, ImageBmpSuite, testing::ValuesIn(suiteRowsWithReference()),
    [](const testing::TestParamInfo<SuiteRow>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so
        // "g/rgb16-565.bmp" becomes "g_rgb16_565". Two files that differ only in the replaced
        // characters would clash.
        QString name = info.param.file.chopped(4);
        name.replace(u'/', u'_').replace(u'-', u'_');
        return name.toStdString();
    });

// --- BMP Suite: bad and questionable files ---

TEST(ImageBmpSuiteBad, ImpossibleHeadersThrowFileErrorNamingTheFile)
{
    // No memory limit is set here, so the reason given for "reallybig" depends on the machine.
    // That is why only the error type and the file name are checked.
    for (const char* name : { "reallybig", "badwidth", "badbitcount", "badbitssize",
             "badheadersize", "badplanes", "badpalettesize", "shortfile" }) {
        const QString path
            = bmpSuite(QStringLiteral("b/") + QString::fromLatin1(name) + QStringLiteral(".bmp"));
        SCOPED_TRACE(name);
        fileErrorOf([&] { readImageFile(path); }, path);
    }
}

// --- BMP Suite: what opening each file gives ---

// Reasons of refusal shared by several files.
constexpr const char* kUnreadable = "Die Bilddaten sind beschädigt oder in einer nicht "
                                    "unterstützten BMP-Form (Unable to read image data).";
// These texts are compared in full with the messages, so a change of wording in the reader has to
// be repeated here.
constexpr const char* kRunsPastTheEdge
    = "Die lauflängenkodierten Bilddaten reichen über den Bildrand hinaus.";
constexpr const char* kWideChannels
    = "Farbkanäle mit mehr als 8 Bit oder mit lückenhafter Bitmaske werden nicht unterstützt.";
constexpr const char* kShortPalette
    = "Die Farbpalette ist kürzer als angegeben; das wird nicht unterstützt.";

// A row has either a size or a reason: a null `reason` means that the file must open, and only
// then is `size` looked at. Refused files leave it as an invalid {}.
struct SuiteOutcome {
    const char* file; // relative to bmpsuite/
    QSize size; // the size it opens at
    const char* reason = nullptr; // or the reason it is refused with
};

// Every file of the suite: the good ones open, the questionable, bad and related
// ones open or are refused with one message naming the file and the reason.
const SuiteOutcome kSuiteOutcomes[] = {
    { "g/pal1.bmp", { 127, 64 } },
    { "g/pal1bg.bmp", { 127, 64 } },
    { "g/pal1wb.bmp", { 127, 64 } },
    { "g/pal4.bmp", { 127, 64 } },
    { "g/pal4gs.bmp", { 127, 64 } },
    { "g/pal4rle.bmp", { 127, 64 } },
    { "g/pal8-0.bmp", { 127, 64 } },
    { "g/pal8.bmp", { 127, 64 } },
    { "g/pal8gs.bmp", { 127, 64 } },
    { "g/pal8nonsquare.bmp", { 127, 32 } },
    { "g/pal8os2.bmp", { 127, 64 } },
    { "g/pal8rle.bmp", { 127, 64 } },
    { "g/pal8topdown.bmp", { 127, 64 } },
    { "g/pal8v4.bmp", { 127, 64 } },
    { "g/pal8v5.bmp", { 127, 64 } },
    { "g/pal8w124.bmp", { 124, 61 } },
    { "g/pal8w125.bmp", { 125, 62 } },
    { "g/pal8w126.bmp", { 126, 63 } },
    { "g/rgb16-565.bmp", { 127, 64 } },
    { "g/rgb16-565pal.bmp", { 127, 64 } },
    { "g/rgb16.bmp", { 127, 64 } },
    { "g/rgb16bfdef.bmp", { 127, 64 } },
    { "g/rgb24.bmp", { 127, 64 } },
    { "g/rgb24pal.bmp", { 127, 64 } },
    { "g/rgb32.bmp", { 127, 64 } },
    { "g/rgb32bf.bmp", { 127, 64 } },
    { "g/rgb32bfdef.bmp", { 127, 64 } },
    { "b/badbitcount.bmp", {}, kUnreadable },
    { "b/badbitssize.bmp", {},
        "Laut Dateikopf hat das Bild 2129587950 Bytes Bilddaten, die Datei ist aber nur 1086 Bytes "
        "groß." },
    { "b/baddens1.bmp", { 127, 64 } },
    { "b/baddens2.bmp", { 127, 64 } },
    { "b/badfilesize.bmp", { 127, 64 } },
    { "b/badheadersize.bmp", {}, kUnreadable },
    { "b/badpalettesize.bmp", {}, kShortPalette },
    { "b/badplanes.bmp", {}, kUnreadable },
    { "b/badrle.bmp", {}, kRunsPastTheEdge },
    { "b/badrle4.bmp", {}, kRunsPastTheEdge },
    { "b/badrle4bis.bmp", {}, kRunsPastTheEdge },
    { "b/badrle4ter.bmp", {}, kRunsPastTheEdge },
    { "b/badrlebis.bmp", {}, kRunsPastTheEdge },
    { "b/badrleter.bmp", {}, kRunsPastTheEdge },
    { "b/badwidth.bmp", {}, kUnreadable },
    { "b/pal8badindex.bmp", {},
        "Ein Bildpunkt verweist auf die Farbe 247, die Farbpalette hat aber nur 101 Einträge." },
    { "b/reallybig.bmp", {},
        "Das Bild hat 3000000 × 2000000 Pixel und bräuchte 22888184 MB Arbeitsspeicher; der "
        "Rechner hat 1024 MB." },
    { "b/rgb16-880.bmp", { 127, 64 } },
    { "b/rletopdown.bmp", { 127, 64 } },
    { "b/shortfile.bmp", {},
        "Laut Dateikopf hat das Bild 1024 Bytes Bilddaten, die Datei ist aber nur 273 Bytes "
        "groß." },
    { "q/pal1huffmsb.bmp", {}, kUnreadable },
    { "q/pal1p1.bmp", { 127, 64 } },
    { "q/pal2.bmp", {}, kUnreadable },
    { "q/pal2color.bmp", {}, kUnreadable },
    { "q/pal4rlecut.bmp", { 127, 64 } },
    { "q/pal4rletrns.bmp", { 127, 64 } },
    { "q/pal8offs.bmp", { 127, 64 } },
    { "q/pal8os2-hs.bmp", { 127, 64 } },
    { "q/pal8os2-sz.bmp", { 127, 64 } },
    { "q/pal8os2sp.bmp", {}, kShortPalette },
    { "q/pal8os2v2-16.bmp", {}, kUnreadable },
    { "q/pal8os2v2-40sz.bmp", { 127, 64 } },
    { "q/pal8os2v2-sz.bmp", { 127, 64 } },
    { "q/pal8os2v2.bmp", { 127, 64 } },
    { "q/pal8oversizepal.bmp", {}, kUnreadable },
    { "q/pal8rlecut.bmp", { 127, 64 } },
    { "q/pal8rletrns.bmp", { 127, 64 } },
    { "q/rgb16-231.bmp", { 127, 64 } },
    { "q/rgb16-3103.bmp", {}, kWideChannels },
    { "q/rgb16faketrns.bmp", { 127, 64 } },
    { "q/rgb24jpeg.bmp", {}, kUnreadable },
    { "q/rgb24largepal.bmp", { 127, 64 } },
    { "q/rgb24lprof.bmp", { 127, 64 } },
    { "q/rgb24png.bmp", {}, kUnreadable },
    { "q/rgb24prof.bmp", { 127, 64 } },
    { "q/rgb24prof2.bmp", { 127, 64 } },
    { "q/rgb24rle24.bmp", {}, kUnreadable },
    { "q/rgb32-111110.bmp", {}, kWideChannels },
    { "q/rgb32-7187.bmp", {}, kWideChannels },
    { "q/rgb32-xbgr.bmp", { 127, 64 } },
    { "q/rgb32fakealpha.bmp", { 127, 64 } },
    { "q/rgb32h52.bmp", {}, kUnreadable },
    { "q/rgba16-1924.bmp", {}, kWideChannels },
    { "q/rgba16-4444.bmp", { 127, 64 } },
    { "q/rgba16-5551.bmp", { 127, 64 } },
    { "q/rgba32-1.bmp", { 127, 64 } },
    { "q/rgba32-1010102.bmp", {}, kWideChannels },
    { "q/rgba32-2.bmp", { 127, 64 } },
    { "q/rgba32-61754.bmp", {}, kWideChannels },
    { "q/rgba32-81284.bmp", {}, kWideChannels },
    { "q/rgba32abf.bmp", {}, kUnreadable },
    { "q/rgba32h56.bmp", {}, kUnreadable },
    { "q/rgba64.bmp", {}, kUnreadable },
    { "x/ba-bm.bmp", {}, "Die Datei ist keine BMP-Datei." },
};

TEST(ImageBmpSuiteOutcome, EveryFileOpensAtItsSizeOrIsRefusedWithItsReason)
{
    // The refusal for the memory names the machine's; this one has 1024 MB.
    MemoryLimit machine(qint64(1024) * 1024 * 1024);
    for (const SuiteOutcome& c : kSuiteOutcomes) {
        SCOPED_TRACE(c.file);
        const QString path = bmpSuite(QString::fromLatin1(c.file));
        if (c.reason) {
            // The whole message is compared, including its numbers. For reallybig, 3000000 x
            // 2000000 pixels of 4 bytes are 24 * 10^12 bytes; divided by 1048576 that is
            // 22888183.6, shown as 22888184 MB. The limit set above makes the other number 1024 on
            // every machine.
            const QString message = fileErrorOf([&] { readImageFile(path); }, path);
            EXPECT_EQ(message.toStdString(),
                QStringLiteral("Die Bilddatei \"%1\" kann nicht geöffnet werden: %2")
                    .arg(QDir::toNativeSeparators(path), QString::fromUtf8(c.reason))
                    .toStdString());
            continue;
        }
        // Catching inside the loop turns an unexpected refusal into one failure for this file, and
        // the remaining files are still tried.
        try {
            const QImage image = readImageFile(path);
            EXPECT_EQ(image.format(), QImage::Format_RGB32);
            EXPECT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), c.size);
        } catch (const FileError& error) {
            ADD_FAILURE() << error.message().toStdString();
        }
    }
}

TEST(ImageBmpSuiteOutcome, TheTableListsEveryFileOfTheSuite)
{
    // Comparing the sorted lists works both ways: a file on disk without a row, a row without its
    // file and a row listed twice all make them differ. Sorting is needed because the table's
    // order is not the order of the folder listing.
    std::vector<std::string> listed, present;
    for (const SuiteOutcome& c : kSuiteOutcomes)
        listed.emplace_back(c.file);
    for (const QString& folder : { u"g"_qs, u"b"_qs, u"q"_qs, u"x"_qs }) {
        for (const QString& name : QDir(bmpSuite(folder)).entryList({ u"*.bmp"_qs }, QDir::Files))
            present.push_back((folder + u'/' + name).toStdString());
    }
    std::sort(listed.begin(), listed.end());
    std::sort(present.begin(), present.end());
    EXPECT_EQ(present, listed);
}

TEST(ImageBmpSuiteOutcome, EveryGoodFileIsComparedWithAReferencePicture)
{
    // suiteRowsWithReference skips rows without a reference silently. This makes sure that no file
    // under g/ loses its picture comparison that way, for instance after a change in expected.tsv.
    QStringList compared;
    for (const SuiteRow& row : suiteRowsWithReference())
        compared.append(row.file);
    for (const SuiteOutcome& c : kSuiteOutcomes) {
        if (QByteArray(c.file).startsWith("g/"))
            EXPECT_TRUE(compared.contains(QString::fromLatin1(c.file))) << c.file;
    }
}

TEST(ImageBmpSuiteBad, PixelsPastThePaletteOrRunsPastTheEdgeAreRefusedWithTheReason)
{
    // Holds only the telling part of each reason, so these checks stay valid if the beginning of
    // the message changes.
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        { "pal8badindex", "verweist auf die Farbe 247, die Farbpalette hat aber nur 101 Einträge" },
        { "badrle", "reichen über den Bildrand hinaus" },
        { "badrlebis", "reichen über den Bildrand hinaus" },
        { "badrleter", "reichen über den Bildrand hinaus" },
        { "badrle4", "reichen über den Bildrand hinaus" },
        { "badrle4bis", "reichen über den Bildrand hinaus" },
        { "badrle4ter", "reichen über den Bildrand hinaus" },
    };
    for (const auto& c : cases) {
        const QString path = bmpSuite(u"b/"_qs + QString::fromLatin1(c.name) + u".bmp"_qs);
        SCOPED_TRACE(c.name);
        const QString message = fileErrorOf([&] { readImageFile(path); }, path);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
    }
}

// --- other BMP files ---

TEST(ImageBmp, RealBmpCopiesMatchTheirPngOriginals)
{
    for (const char* name : { "ihc", "cell", "coins" }) {
        SCOPED_TRACE(name);
        const QString base = QString::fromLatin1(name);
        const QImage image = readImageFile(realPicture(base + QStringLiteral(".bmp")));
        const QImage original(realPicture(base + QStringLiteral(".png")));
        // ASSERT, since maxChannelDifference would otherwise read the original outside its area.
        // BMP and PNG both store the pixels without loss, so a difference of 0 is the right
        // demand.
        ASSERT_EQ(image.size(), original.size());
        EXPECT_EQ(maxChannelDifference(image, original), 0);
    }
}

TEST(ImageBmp, NonSquarePixelsKeepTheStoredGrid)
{
    // Measurements are made in stored pixels; the density is the calibration's business.
    EXPECT_EQ(readImageFile(bmpSuite(u"g/pal8nonsquare.bmp"_qs)).size(), QSize(127, 32));
}

TEST(ImageBmp, LibjpegTestBmpsOpenAtTheirSize)
{
    const struct {
        const char* file;
        QSize size;
    } cases[] = {
        { "shira_bird8.bmp", { 192, 144 } },
        { "vgl_6434_0018a.bmp", { 119, 96 } }, // rows padded by 3 bytes
        { "vgl_6548_0026a.bmp", { 128, 95 } },
    };
    // Only the sizes are checked here. The widths 192, 119 and 128 cover rows with and without
    // padding: 119 pixels of 3 bytes are 357, filled up to 360.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(readImageFile(jpegData(QString::fromLatin1(c.file))).size(), c.size);
    }
}

// --- JPEG decoding ---

struct JpegCase {
    const char* file;
    // The reference is a colour picture; for a gray file it is first turned into luma, otherwise
    // the colour itself would count as a difference.
    bool gray;
    double maxMeanDifference; // against testorig.ppm, per channel
};

// The mean differences measured are about a third of these limits; swapped
// channels or a wrong CMYK convention give tens of levels.
const JpegCase kJpegCases[] = {
    { "testorig.jpg", false, 1.5 },
    { "testorig_progressive.jpg", false, 2.0 },
    { "testorig_gray.jpg", true, 1.5 },
    { "testorig_cmyk.jpg", false, 2.5 },
    { "testimgari.jpg", false, 4.0 },
    { "testimgint.jpg", false, 4.0 },
};

void PrintTo(const JpegCase& c, std::ostream* out)
{
    *out << c.file;
}

class ImageJpegVariant : public testing::TestWithParam<JpegCase> { };

TEST_P(ImageJpegVariant, OpensAtFullSizeWithTheSourceColours)
{
    const JpegCase& c = GetParam();
    const QImage image = readImageFile(jpegData(QString::fromLatin1(c.file)));
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    QImage source(jpegData(u"testorig.ppm"_qs));
    ASSERT_EQ(image.size(), source.size());
    if (c.gray) {
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                const QRgb p = source.pixel(x, y);
                // The weights are those by which JPEG derives its Y channel from RGB, so the
                // result matches what a gray file stores: pure red gives 0.299 * 255 = 76.2,
                // rounded to 76.
                const int luma
                    = int(std::lround(0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p)));
                source.setPixel(x, y, qRgb(luma, luma, luma));
            }
        }
    }
    EXPECT_LT(meanChannelDifference(image, source), c.maxMeanDifference);
    // RGB32 needs the fourth byte opaque; the decoder writes it, not Qt.
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(image.height() - 1));
    // Reads the stored pixel directly, because QImage::pixel reports RGB32 pixels as opaque
    // whatever the fourth byte holds. The last pixel of the last row also shows that the decoder
    // filled the picture to its end.
    EXPECT_EQ(qAlpha(row[image.width() - 1]), 255);
}

INSTANTIATE_TEST_SUITE_P(Image, ImageJpegVariant, testing::ValuesIn(kJpegCases),
    [](const testing::TestParamInfo<JpegCase>& info) {
        QString name = QString::fromLatin1(info.param.file).chopped(4);
        return name.toStdString();
    });

// Entropy coding is lossless: if both files hold the same coefficients, the decoded pixels must
// agree exactly, not just closely as in the comparison with the source.
TEST(ImageJpeg, ArithmeticCodedGivesTheSamePixelsAsHuffmanCoded)
{
    EXPECT_EQ(
        decodeJpeg(jpegData(u"testimgari.jpg"_qs)), decodeJpeg(jpegData(u"testimgint.jpg"_qs)));
}

// Orientation 3 is a half turn and keeps the size, while 6 and 8 are quarter turns that would swap
// width and height. Comparing the whole pictures catches all three, which a check of the size
// would not.
TEST(ImageJpeg, ExifOrientationIsIgnoredPixelsStayAsStored)
{
    const QImage stored = decodeJpeg(jpegData(u"testorig.jpg"_qs));
    for (const char* name :
        { "testorig_exif_orient3.jpg", "testorig_exif_orient6.jpg", "testorig_exif_orient8.jpg" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readImageFile(jpegData(QString::fromLatin1(name))), stored);
    }
}

TEST(ImageJpeg, RealPhotographsOpenAtTheirSize)
{
    EXPECT_EQ(readImageFile(realPicture(u"hubble_deep_field.jpg"_qs)).size(), QSize(1000, 872));
    EXPECT_EQ(readImageFile(realPicture(u"retina.jpg"_qs)).size(), QSize(1411, 1411));
}

TEST(ImageJpeg, DamagedOrUnsupportedFilesThrowWithLibjpegsReason)
{
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        { "testorig_truncated_half.jpg", "Premature end of JPEG file" },
        { "testorig_progressive_truncated_half.jpg", "Premature end of JPEG file" },
        { "empty.jpg", "Empty input file" },
        { "monkey12.jpg", "Unsupported JPEG data precision 12" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = jpegData(QString::fromLatin1(c.file));
        const QString message = fileErrorOf([&] { readImageFile(path); }, path);
        EXPECT_TRUE(message.startsWith(QStringLiteral("Die Bilddatei \"")))
            << message.toStdString();
        // The reason of the library has to close the message, with nothing after it. A truncated
        // file must be refused although libjpeg itself treats a premature end as a warning and
        // would fill up the picture.
        EXPECT_TRUE(message.endsWith(QString::fromLatin1(c.reason))) << message.toStdString();
    }
}

TEST(ImageFileSize, PicturesLargerThanThePhysicalMemoryAreRefused)
{
    const QString path = u"huge.jpg"_qs;
    // The file does not exist and need not: the check works on the numbers, and the path serves
    // for the message. 65500 x 1000 pixels take 262 MB at 4 bytes each and should pass, while the
    // second size needs 24 * 10^12 bytes.
    EXPECT_NO_THROW(checkDecodedSize(path, 65500, 1000));
    const QString message = fileErrorOf([&] { checkDecodedSize(path, 3000000, 2000000); }, path);
    EXPECT_TRUE(message.contains(QStringLiteral("3000000 × 2000000"))) << message.toStdString();
}

TEST(ImageFileSize, JpegHeaderClaimingTheLargestSizeInASmallFileThrows)
{
    // 65500 x 65500 needs 16 GiB: refused by the size check on smaller machines,
    // by the premature end of the data on larger ones; never a crash.
    QByteArray bytes = fileBytes(jpegData(u"testorig.jpg"_qs));
    const qsizetype frame = frameMarkerOffset(bytes);
    // Without this stop, an offset of -1 would send the writes below into unrelated bytes of the
    // header.
    ASSERT_GE(frame, 0);
    // From the marker on come 2 bytes marker, 2 length and 1 precision, so the height is at offset
    // 5 and the width at 7, both big-endian. All other bytes stay as they are, so the file is
    // sound but for its claimed size.
    qToBigEndian<quint16>(65500, bytes.data() + frame + 5);
    qToBigEndian<quint16>(65500, bytes.data() + frame + 7);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"huge.jpg"_qs);
    putFile(path, bytes);
    fileErrorOf([&] { readImageFile(path); }, path);
}

TEST(ImageFileSize, ProgressiveJpegWhoseBuffersExceedTheLimitIsRefusedBeforeAllocating)
{
    // 227 x 149 pixels take 135 292 bytes; the coefficient buffers of the progressive
    // file need about as much again, which a limit of the picture plus 16 KB lacks.
    const QString path = jpegData(u"testorig_progressive.jpg"_qs);
    const qint64 pictureBytes = 227 * 149 * 4;
    {
        // The inner block ends this limit before the next one is set. With 135292 + 16384 = 151676
        // bytes the picture itself fits, so the refusal can only come from what the decoder needs
        // besides it.
        MemoryLimit small(pictureBytes + 16 * 1024);
        const QString message = fileErrorOf([&] { readImageFile(path); }, path);
        EXPECT_TRUE(message.contains(u"nicht genug Arbeitsspeicher"_qs)) << message.toStdString();
        // The baseline file needs no such buffers and still opens.
        EXPECT_EQ(readImageFile(jpegData(u"testorig.jpg"_qs)).size(), QSize(227, 149));
    }
    MemoryLimit enough(pictureBytes + 4 * 1024 * 1024);
    // The same file opens with 4 MB to spare, which shows that the refusal above was due to the
    // limit and not to the file.
    EXPECT_EQ(readImageFile(path).size(), QSize(227, 149));
}

TEST(ImageFileSize, BmpHeaderAskingForMoreThanTheLimitIsRefusedByName)
{
    const QString path = bmpSuite(u"g/rgb24.bmp"_qs);
    // The picture has 127 x 64 pixels and needs 32512 bytes at 4 bytes each, far more than the
    // 1024 allowed, although the file is otherwise good.
    MemoryLimit small(1024);
    const QString message = fileErrorOf([&] { readImageFile(path); }, path);
    EXPECT_TRUE(message.contains(u"Arbeitsspeicher"_qs)) << message.toStdString();
}

// --- choice by extension ---

class ImageFileByName : public testing::Test {
protected:
    QString copy(const QString& source, const QString& name)
    {
        const QString path = dir.filePath(name);
        // QFile::copy does not overwrite, so each name can be used once per test. The directory is
        // a member and therefore new for each test, and it is removed with its content afterwards.
        EXPECT_TRUE(QFile::copy(source, path));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(ImageFileByName, JpegExtensionsInAnyCaseAreDecodedAsJpeg)
{
    for (const QString& name : { u"a.jpg"_qs, u"b.JPG"_qs, u"c.jpeg"_qs, u"d.JpEg"_qs }) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(readImageFile(copy(jpegData(u"testorig.jpg"_qs), name)).size(), QSize(227, 149));
    }
}

// BMP is the fallback for names that do not have a JPEG extension, including those with no
// extension at all. The band tests rely on this when they read back a file named "banded".
TEST_F(ImageFileByName, OtherExtensionsAreReadAsBmp)
{
    for (const QString& name : { u"a.bmp"_qs, u"b.BMP"_qs, u"c.dib"_qs, u"noextension"_qs }) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(readImageFile(copy(bmpSuite(u"g/rgb24.bmp"_qs), name)).size(), QSize(127, 64));
    }
}

TEST_F(ImageFileByName, MissingEmptyOrLyingFilesThrowFileErrorNamingTheFile)
{
    putFile(dir.filePath(u"text.jpg"_qs), "Das ist kein Bild.\r\n");
    putFile(dir.filePath(u"text.bmp"_qs), "Das ist kein Bild.\r\n");
    putFile(dir.filePath(u"empty.bmp"_qs), {});
    copy(bmpSuite(u"g/rgb24.bmp"_qs), u"bitmap.jpg"_qs);
    copy(jpegData(u"testorig.jpg"_qs), u"photo.bmp"_qs);
    copy(jpegData(u"testorig.jpg"_qs), u"photo.png"_qs);
    // The two "missing" names are deliberately not created above. The copies with a wrong
    // extension show that the name decides and not the content: photo.png holds a good JPEG but is
    // read as BMP and refused.
    for (const QString& name :
        { u"missing.jpg"_qs, u"missing.bmp"_qs, u"text.jpg"_qs, u"text.bmp"_qs, u"empty.bmp"_qs,
            u"bitmap.jpg"_qs, u"photo.bmp"_qs, u"photo.png"_qs }) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name);
        fileErrorOf([&] { readImageFile(path); }, path);
    }
}

TEST_F(ImageFileByName, BmpAboveQtsDefaultAllocationLimitOpens)
{
    // Qt refuses more than 128 MiB unless told otherwise; readImageFile must say so.
    QImageReader::setAllocationLimit(128);
    // 5800 x 5800 x 4 = 134560000 bytes, just above the 134217728 of Qt's 128 MiB, so the test
    // needs little more memory than the point requires.
    QImage large(5800, 5800, QImage::Format_RGB32); // 134.6 MB
    large.fill(qRgb(10, 20, 30));
    // The marked pixel is in the upper right corner. If rows or columns came back reversed, it
    // would turn up in another corner, and the two pixel checks at the end would see the
    // difference.
    large.setPixel(5799, 0, qRgb(200, 100, 50));
    const QString path = dir.filePath(u"large.bmp"_qs);
    writeBmpFile(path, large);
    const QImage read = readImageFile(path);
    ASSERT_EQ(read.size(), large.size());
    EXPECT_EQ(read.pixel(5799, 0), qRgb(200, 100, 50));
    EXPECT_EQ(read.pixel(0, 5799), qRgb(10, 20, 30));
}

// --- writing ---

} // namespace
