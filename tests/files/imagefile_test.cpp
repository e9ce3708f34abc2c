/*
 * Exercises reading and writing of BMP and JPEG pictures, mostly through readImageFile, which
 * picks the decoder by the file's extension. Pictures that open are compared with reference images
 * or a known size; refusals are run through fileErrorOf, which demands a FileError naming the
 * file. The writers are checked by reading their files back, and the band writers by comparing
 * their bytes with those of the whole-picture writers. The memory limit is shared state of the
 * process, so tests that change it do so through MemoryLimit.
 */
#include "files/imagefile.h"
#include "files/jpegcodec.h"
#include "model/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

using namespace mensorix;

namespace {

// A fixture of tests/data; a missing one fails the test that asks for it, so that
// no refusal is taken for the file's own.
QString fixture(const QString& relativePath)
{
    const QString path = QStringLiteral(MENSORIX_TESTDATA_DIR "/") + relativePath;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. The path is returned regardless, and the caller goes on with it.
    EXPECT_TRUE(QFileInfo::exists(path)) << "missing fixture " << path.toStdString();
    return path;
}

QString bmpSuite(const QString& name)
{
    return fixture(QStringLiteral("bmpsuite/") + name);
}

QString jpegData(const QString& name)
{
    return fixture(QStringLiteral("jpeg/") + name);
}

QString realPicture(const QString& name)
{
    return fixture(QStringLiteral("real/") + name);
}

// Returns an empty array both for an empty file and for one that cannot be opened, so callers that
// depend on the content check it, as readPam does with the "P7" signature.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT leaves this helper but not the test that called it. The file is closed, and its
    // buffer flushed, when `file` goes out of scope, so the bytes are on hand for a reader after
    // the return.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The reference pictures are 8-bit RGBA PAM ("P7"), which Qt does not read.
QImage readPam(const QString& path)
{
    const QByteArray bytes = fileBytes(path);
    const qsizetype end = bytes.indexOf("ENDHDR\n");
    if (!bytes.startsWith("P7\n") || end < 0)
        return {};
    int width = 0, height = 0, depth = 0, maxval = 0;
    // Header lines are "KEY value"; others, such as the signature, have a different number of
    // fields and are skipped. Key order does not matter, and an absent key leaves its 0, which the
    // check below or an empty QImage turns into a null result.
    for (const QByteArray& line : bytes.left(end).split('\n')) {
        const QList<QByteArray> field = line.simplified().split(' ');
        if (field.size() != 2)
            continue;
        if (field[0] == "WIDTH")
            width = field[1].toInt();
        else if (field[0] == "HEIGHT")
            height = field[1].toInt();
        else if (field[0] == "DEPTH")
            depth = field[1].toInt();
        else if (field[0] == "MAXVAL")
            maxval = field[1].toInt();
    }
    // The pixels begin right after "ENDHDR\n", which is 7 bytes long.
    const qsizetype start = end + 7;
    // The product is formed in qsizetype, so a large header size cannot overflow int and slip past
    // the length check that protects the loop below from reading beyond the data.
    if (depth != 4 || maxval != 255 || bytes.size() - start < qsizetype(width) * height * 4)
        return {};
    QImage image(width, height, QImage::Format_ARGB32);
    // PAM pixels follow each other as R, G, B, A without row padding, so one pointer can run
    // through all rows. qRgba puts the bytes into the order that QImage expects, whatever the byte
    // order of the machine.
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + start);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, p += 4)
            image.setPixel(x, y, qRgba(p[0], p[1], p[2], p[3]));
    }
    return image;
}

// Largest difference of one colour channel. Pixels transparent in the reference
// `b` are undefined there and skipped; alpha is not compared (RGB32 has none).
int maxChannelDifference(const QImage& a, const QImage& b)
{
    // The loops run over the size of `a` and read `b` at the same places, so callers compare the
    // sizes first. A pixel of (10, 20, 30) against (12, 20, 25) contributes 5, the largest of its
    // three differences, not their sum.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (qAlpha(q) == 0)
                continue;
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)),
                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)) });
        }
    }
    return largest;
}

double meanChannelDifference(const QImage& a, const QImage& b)
{
    // Averages over all channels of all pixels, alpha left out: if one pixel of a 2 x 1 picture is
    // off by 3 in red and 3 in blue, the result is 6 / 6 = 1. Unlike the maximum above, this
    // tolerates single strong deviations, which suits lossy JPEG. The picture must not be empty,
    // or the division has no meaningful result.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

// Expects FileError whose message names the file; returns the message.
QString fileErrorOf(const std::function<void()>& action, const QString& path)
{
    // Other exception types are not caught here and fail the test as they leave it. The path is
    // compared in native form because that is how messages show it; on Windows the separators
    // differ from Qt's.
    try {
        action();
    } catch (const FileError& error) {
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path)))
            << error.message().toStdString();
        return error.message();
    }
    // Reached when the action did not throw. The failure is recorded and the empty result makes
    // later comparisons of the message fail as well, but the test goes on.
    ADD_FAILURE() << "no FileError for " << path.toStdString();
    return {};
}

// Offset of the first SOFn marker of a JPEG, walking the marker segments; -1 if none.
qsizetype frameMarkerOffset(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    // The first two bytes are the SOI marker, which has no length field; the segments start after
    // it.
    qsizetype i = 2;
    // Requiring 10 bytes from the marker on lets callers read or patch the frame header up to the
    // component count at offset 9 without checking the length again.
    while (i + 10 <= bytes.size() && p[i] == 0xFF) {
        const int marker = p[i + 1];
        // C4, C8 and CC lie in the range of the frame markers but mean Huffman tables, a reserved
        // code and arithmetic coding conditions.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return i;
        // The length is big-endian and counts its own two bytes but not the marker's two: a
        // segment with length 67 takes 69 bytes.
        i += 2 + qFromBigEndian<quint16>(p + i + 2);
    }
    return -1;
}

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

QImage patternImage(int width, int height)
{
    // Gives each channel its own rule, so swapped channels, shifted columns and reversed rows
    // change the picture: at x = 1, y = 0 the colour is (37, 0, 11). It is computed without
    // chance, so two calls with the same size give equal pictures.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 37 + y) % 256, (y * 53) % 256, (x * y * 7 + 11) % 256));
    }
    return image;
}

class ImageBmpWrite : public testing::Test {
protected:
    QTemporaryDir dir;
};

TEST_F(ImageBmpWrite, RoundTripIsPixelIdenticalWithRowPadding)
{
    // Rows of 3 bytes per pixel are filled up to a multiple of 4: the widths 1, 2, 3 and 4 need 1,
    // 2, 3 and 0 padding bytes, which covers every case.
    for (const int width : { 1, 2, 3, 4, 5, 227 }) {
        SCOPED_TRACE(width);
        const QImage image = patternImage(width, 7);
        const QString path = dir.filePath(u"tmp.bmp"_qs);
        writeBmpFile(path, image);

        const QByteArray bytes = fileBytes(path);
        // Rounds up to the next multiple of 4: a width of 5 gives (15 + 3) / 4 * 4 = 16, with the
        // division cutting off the remainder.
        const int stride = (width * 3 + 3) / 4 * 4;
        // 54 is the file header of 14 bytes plus the info header of 40; no palette stands between
        // them and the rows. ASSERT, because the fields below are read at fixed offsets.
        ASSERT_EQ(bytes.size(), 54 + stride * 7);
        const auto* header = reinterpret_cast<const uchar*>(bytes.constData());
        EXPECT_EQ(bytes.left(2), "BM");
        EXPECT_EQ(qFromLittleEndian<quint32>(header + 2), quint32(bytes.size()));
        EXPECT_EQ(qFromLittleEndian<quint32>(header + 14), 40u);
        EXPECT_EQ(qFromLittleEndian<qint32>(header + 22), 7); // bottom-up
        // The offsets count from the start of the file: 28 holds the bits per pixel and 30 the
        // compression, where 0 means none.
        EXPECT_EQ(qFromLittleEndian<quint16>(header + 28), 24);
        EXPECT_EQ(qFromLittleEndian<quint32>(header + 30), 0u);

        // Qt's reader is asked directly as well, so that the file is judged without the program's
        // own reading path. The conversion is needed because comparing two QImages also compares
        // their formats.
        QImageReader reader(path, "bmp");
        const QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(read, image);
        EXPECT_EQ(readImageFile(path), image);
    }
}

TEST_F(ImageBmpWrite, DecodedJpegRoundTripsPixelIdentical)
{
    // The decoder's picture is the input here, as it is when an opened JPEG is saved as BMP; its
    // row layout and fourth byte must suit the writer just like those of a painted picture.
    const QImage image = readImageFile(jpegData(u"testorig.jpg"_qs)); // 227: 3 bytes padding
    const QString path = dir.filePath(u"tmp.bmp"_qs);
    writeBmpFile(path, image);
    EXPECT_EQ(readImageFile(path), image);
}

TEST_F(ImageBmpWrite, IntoAMissingFolderThrowsAndLeavesNoFile)
{
    const QString path = dir.filePath(u"missing/tmp.bmp"_qs);
    fileErrorOf([&] { writeBmpFile(path, patternImage(3, 3)); }, path);
    // The writer must not create the folder itself either; if the folder is absent, the file
    // inside it is too.
    EXPECT_FALSE(QDir(dir.filePath(u"missing"_qs)).exists());
}

class ImageJpegWrite : public testing::Test {
protected:
    QTemporaryDir dir;
};

TEST_F(ImageJpegWrite, RoundTripIsCloseAndBaselineColour)
{
    QImage image(97, 61, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // Smooth gradients lose little in JPEG coding, which allows the narrow limit below. The
        // values stay within 0 to 255: x = 96 and y = 60 give 255, and blue runs from 98 to 176.
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / 96, y * 255 / 60, 128 + (x - y) / 2));
    }
    const QString path = dir.filePath(u"saved.jpg"_qs);
    encodeJpeg(path, image);

    const QImage decoded = decodeJpeg(path);
    ASSERT_EQ(decoded.size(), image.size());
    EXPECT_LT(meanChannelDifference(decoded, image), 1.5);
    const QByteArray bytes = fileBytes(path);
    const qsizetype frame = frameMarkerOffset(bytes);
    ASSERT_GE(frame, 0);
    // The byte after 0xFF tells the coding process, and offset 9 holds the number of components.
    // frameMarkerOffset guarantees that both are inside the data.
    EXPECT_EQ(uchar(bytes[frame + 1]), 0xC0); // SOF0: baseline
    EXPECT_EQ(bytes[frame + 9], 3); // components
}

TEST_F(ImageJpegWrite, IntoAMissingFolderThrowsAndLeavesNoFile)
{
    const QString path = dir.filePath(u"missing/saved.jpg"_qs);
    fileErrorOf([&] { encodeJpeg(path, patternImage(3, 3)); }, path);
    EXPECT_FALSE(QDir(dir.filePath(u"missing"_qs)).exists());
}

// --- writing in bands ---

// The two writers, whole and in bands, for tests that hold for both.
struct Writer {
    const char* name;
    std::function<void(const QString&, const QImage&)> whole;
    // Returns true when the file was written and false when the source gave a null band; errors
    // come as exceptions. The arguments are the path, the picture size, the rows per band and the
    // source.
    std::function<bool(const QString&, QSize, int, const PictureBands&)> banded;
    // BMP stores the lowest row first and JPEG the highest, so a writer that does not keep the
    // whole picture has to ask in that order.
    bool bottomUp; // the order the bands are asked for
};

const Writer kWriters[] = {
    { "bmp", [](const QString& path, const QImage& image) { writeBmpFile(path, image); },
        [](const QString& path, QSize size, int bandRows, const PictureBands& bands) {
            return writeBmpBands(path, size, bandRows, bands);
        },
        true },
    { "jpeg", [](const QString& path, const QImage& image) { encodeJpeg(path, image, 85); },
        [](const QString& path, QSize size, int bandRows, const PictureBands& bands) {
            // The quality of 85 must equal that of the whole-picture writer above, or the two
            // files could not be the same byte for byte.
            return encodeJpegBands(path, size, 85, bandRows, bands);
        },
        false },
};

struct Band {
    int top;
    int rows;
};

// A picture handed out in bands as a renderer would: headers over the rows of a
// wider buffer, so that bytesPerLine is not the picture's own. Records what is asked;
// after `cancelAfter` bands it gives a null band, or throws when `throwAfter` is set.
class BandSource {
public:
    explicit BandSource(QSize size)
        : wide_(patternImage(size.width() + 3, size.height()))
        , size_(size)
    {
    }
    // A copy with rows of its own length, for the whole-picture writer and for comparisons. It
    // shows the same pixels that bands() hands out piece by piece.
    QImage picture() const { return wide_.copy(0, 0, size_.width(), size_.height()); }
    QSize size() const { return size_; }
    PictureBands bands()
    {
        // The function captures this object, so the source has to outlive the writer's call. It
        // also keeps counting in `asked`, which is why each run uses a new BandSource.
        return [this](int top, int rows) {
            // The size of `asked` is the number of bands already given: with cancelAfter = 2 the
            // first two calls succeed and the third returns the null band. The default of -1 never
            // matches. The refused call itself is not recorded.
            if (int(asked.size()) == cancelAfter)
                return QImage();
            if (int(asked.size()) == throwAfter)
                throw FileError(u"Der Speicher ist voll."_qs);
            asked.push_back({ top, rows });
            // Wraps the rows in place instead of copying them, so a band is valid only as long as
            // wide_ is. With 227 columns a row takes 920 bytes in the buffer but 908 in the
            // picture, and the writer has to step by the former.
            return QImage(wide_.constScanLine(top), size_.width(), rows, wide_.bytesPerLine(),
                wide_.format());
        };
    }
    std::vector<Band> asked;
    int cancelAfter = -1;
    int throwAfter = -1;

private:
    QImage wide_;
    QSize size_;
};

// The bands cover the picture once, in order, all of `bandRows` rows but the one
// at the far edge.
void expectBandsInOrder(const std::vector<Band>& asked, int height, int bandRows, bool bottomUp)
{
    // Follows the border between rows already asked for and the rest. For 13 rows in bands of 7,
    // bottom-up asks for rows 6 to 12 and then 0 to 5, moving the edge from 13 to 6 to 0; top-down
    // asks for 0 to 6 and then 7 to 12. A gap, an overlap or a repeated band breaks the equality
    // with the edge.
    int edge = bottomUp ? height : 0; // of the rows not yet asked for
    for (std::size_t i = 0; i < asked.size(); ++i) {
        SCOPED_TRACE(i);
        const Band band = asked[i];
        if (i + 1 < asked.size())
            EXPECT_EQ(band.rows, bandRows);
        EXPECT_TRUE(band.rows >= 1 && band.rows <= bandRows) << band.rows;
        EXPECT_EQ(bottomUp ? band.top + band.rows : band.top, edge);
        edge = bottomUp ? band.top : band.top + band.rows;
    }
    // The far edge must be reached, so an early stop fails, and so does a writer that asked for no
    // band at all.
    EXPECT_EQ(edge, bottomUp ? 0 : height);
}

using BandCase = std::tuple<int, QSize, int>; // writer, picture, band rows

class ImageBandWrite : public testing::TestWithParam<BandCase> {
protected:
    QTemporaryDir dir;
};

TEST_P(ImageBandWrite, GivesTheBytesOfTheWholePictureAskingEachRowOnceInFileOrder)
{
    // The first value is an index into kWriters, so its entries and the values 0 and 1 below
    // belong together.
    const auto [writerIndex, size, bandRows] = GetParam();
    const Writer& writer = kWriters[writerIndex];
    BandSource source(size);
    const QString whole = dir.filePath(u"whole"_qs);
    const QString banded = dir.filePath(u"banded"_qs);
    writer.whole(whole, source.picture());
    ASSERT_TRUE(writer.banded(banded, size, bandRows, source.bands()));

    EXPECT_EQ(fileBytes(banded), fileBytes(whole));
    expectBandsInOrder(source.asked, size.height(), bandRows, writer.bottomUp);
    // JPEG loses detail, so only the BMP is compared with the source's pixels. The name "banded"
    // has no extension, which makes readImageFile take it as BMP.
    if (writer.bottomUp)
        EXPECT_EQ(readImageFile(banded), source.picture());
}

// Odd widths pad the BMP rows; heights of one row, not divided by the band, and
// smaller than the band.
INSTANTIATE_TEST_SUITE_P(Image, ImageBandWrite,
    testing::Combine(testing::Values(0, 1),
        testing::Values(QSize(1, 1), QSize(5, 1), QSize(3, 13), QSize(2, 64), QSize(227, 149)),
        testing::Values(1, 7, 64)),
    [](const testing::TestParamInfo<BandCase>& info) {
        // Builds names such as "bmp_227x149_by7". Writer, size and band height are all needed to
        // keep the 30 combinations apart.
        const QSize size = std::get<1>(info.param);
        return std::string(kWriters[std::get<0>(info.param)].name) + "_"
            + std::to_string(size.width()) + "x" + std::to_string(size.height()) + "_by"
            + std::to_string(std::get<2>(info.param));
    });

TEST(ImageBandWriteStop, ACancelOrAnErrorOfTheSourceLeavesNoFileAndTheOldOneUnchanged)
{
    const struct {
        const char* name;
        int cancelAfter;
        int throwAfter;
    } stops[] = {
        { "cancel at once", 0, -1 },
        { "cancel after two bands", 2, -1 },
        { "error after two bands", -1, 2 },
    };
    for (const Writer& writer : kWriters) {
        for (const auto& stop : stops) {
            // Each stop is tried with and without an earlier file, as a writer could pass one case
            // and fail the other: by leaving a partial file behind, or by emptying the old one
            // before the new one is complete.
            for (const bool existing : { false, true }) {
                SCOPED_TRACE(std::string(writer.name) + ", " + stop.name
                    + (existing ? ", over a file" : ""));
                QTemporaryDir dir;
                const QString path = dir.filePath(u"saved"_qs);
                if (existing)
                    putFile(path, "das alte Bild");
                // 40 rows in bands of 7 make six bands, the last with 5 rows, so stopping after
                // two falls in the middle of writing.
                BandSource source(QSize(9, 40));
                source.cancelAfter = stop.cancelAfter;
                source.throwAfter = stop.throwAfter;
                if (stop.throwAfter >= 0) {
                    // The source's exception has to reach the caller and must not be turned into
                    // the false that stands for a cancel.
                    EXPECT_THROW(writer.banded(path, source.size(), 7, source.bands()), FileError);
                } else {
                    EXPECT_FALSE(writer.banded(path, source.size(), 7, source.bands()));
                }
                // Lists the whole folder, hidden files included, so a temporary file left under
                // another name is noticed too.
                EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                    existing ? QStringList { u"saved"_qs } : QStringList());
                if (existing)
                    EXPECT_EQ(fileBytes(path), "das alte Bild");
            }
        }
    }
}

TEST(ImageBandWriteFormat, BandsInOtherFormatsGiveTheFileOfTheWholePicture)
{
    // RGB888 has 3 bytes per pixel instead of 4, so the writers have to convert each band as they
    // do the whole picture. A row of 11 pixels takes 33 bytes, filled up to 36 in the QImage.
    const QImage picture = patternImage(11, 20).convertToFormat(QImage::Format_RGB888);
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        QTemporaryDir dir;
        writer.whole(dir.filePath(u"whole"_qs), picture);
        ASSERT_TRUE(writer.banded(dir.filePath(u"banded"_qs), picture.size(), 7,
            [&picture](int top, int rows) { return picture.copy(0, top, picture.width(), rows); }));
        EXPECT_EQ(fileBytes(dir.filePath(u"banded"_qs)), fileBytes(dir.filePath(u"whole"_qs)));
    }
}

TEST(ImageBandWriteStop, IntoAMissingFolderThrowsFileErrorNamingTheFile)
{
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"missing/saved"_qs);
        BandSource source(QSize(3, 3));
        // The error may come before or after the first band is asked for; the test fixes only its
        // type, the named path and that no folder appears.
        fileErrorOf([&] { writer.banded(path, source.size(), 2, source.bands()); }, path);
        EXPECT_FALSE(QDir(dir.filePath(u"missing"_qs)).exists());
    }
}

} // namespace
