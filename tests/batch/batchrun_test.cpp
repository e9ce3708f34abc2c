#include "batch/batchrun.h"
#include "files/imagefile.h"
#include "files/jpegcodec.h"
#include "files/programfiles.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/numbertext.h"
#include "model/scalelibrary.h"
#include "session/session.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

// Googletest finds PrintTo by argument-dependent lookup, which for QString searches the global
// namespace; inside the unnamed namespace it would not be found.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace mensorix;

namespace {

// qRgb sets alpha to 255, so these compare directly with what pixel() returns for an opaque
// picture.
const QRgb grey = qRgb(128, 128, 128);
const QRgb black = qRgb(0, 0, 0);
const QRgb white = qRgb(255, 255, 255);

struct BatchTest : ::testing::Test {
    QTemporaryDir dir;
    // Members are initialised in the order of declaration, so dir has to stand before the session
    // that takes its path. The comma is the decimal separator for stored lengths and bar texts.
    Session session { dir.path(), NumberTexts(QLatin1Char(',')) };
    int beforeFirstImageCalls = 0;
    int calibratedCalls = 0;
    // Copies of a QImage share their pixels until one of them is written to, so these are cheap to
    // keep.
    std::vector<QImage> shown;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Three lines make one entry: name, length, unit. The second entry has the length zero,
        // the third a decimal comma and a unit longer than five characters; tests below rely on
        // each of these.
        session.scales.setLines({ QStringLiteral("Objektiv 10x"), QStringLiteral("90"),
            QStringLiteral("µm"), QStringLiteral("Ohne Länge"), QStringLiteral("0"),
            QStringLiteral("mm"), QStringLiteral("Langer Name"), QStringLiteral("22,5"),
            QStringLiteral("Mikrometer") });
    }

    // A grey picture, so that the label's white box stands out.
    QString greyBmp(const QString& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(grey);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    // Returns runBatch's own answer; an exception passes through to the test. The counters are not
    // reset, so they add up over several runs in one test.
    bool run(const QStringList& files, const QString& entry, const QString& barText)
    {
        return runBatch(
            session, files, entry, barText, [this] { ++beforeFirstImageCalls; },
            [this](const QImage& image) { shown.push_back(image); }, [this] { ++calibratedCalls; });
    }

    // n is the picture's place in the list, from zero, and has nothing to do with its file name.
    QString output(int n) const { return dir.filePath(QStringLiteral("tmp%1.bmp").arg(n)); }

    // Sorted by name, so that listings from before and after a run can be compared directly.
    QStringList filesInDirectory() const
    {
        return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    }
};

// Bar from (right - bar, H - 30) to (right, H - 30), ticks from H - 35 to
// H - 25, all one pixel wide; right is W - 50 unless the label is too wide.
void expectBar(const QImage& image, int bar, int right = -1)
{
    // For a picture of 900 x 300 and a bar of 100 this gives right = 850, left = 750 and y = 270.
    if (right < 0)
        right = image.width() - 50;
    const int left = right - bar;
    const int y = image.height() - 30;
    // Both ends, the middle and the tips of both ticks are black.
    for (const QPoint at : { QPoint(right, y), QPoint(left, y), QPoint((left + right) / 2, y),
             QPoint(right, y - 5), QPoint(right, y + 5), QPoint(left, y - 5), QPoint(left, y + 5) })
        EXPECT_EQ(image.pixel(at), black) << at.x() << ", " << at.y();
    // The neighbours one pixel further out are still grey, which fixes the length and the
    // thickness. The check therefore needs a plain grey picture.
    for (const QPoint at : { QPoint(left - 1, y), QPoint(right + 1, y), QPoint(right, y - 6),
             QPoint(right, y + 6), QPoint(left, y - 6), QPoint(left, y + 6),
             QPoint((left + right) / 2, y - 1), QPoint((left + right) / 2, y + 1) })
        EXPECT_EQ(image.pixel(at), grey) << at.x() << ", " << at.y();
}

// QRect's bottom and right are the last row and column inside the area, hence the <=. The area
// must lie within the picture.
int blackPixelsIn(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == black;
    }
    return count;
}

TEST_F(BatchTest, NinetyMicrometresOverNinehundredPixelsGiveAHundredPixelBarForTen)
{
    const QString picture = greyBmp(QStringLiteral("probe.bmp"), 900, 300);

    ASSERT_TRUE(run({ picture }, QStringLiteral("Objektiv 10x"), QStringLiteral("10")));

    const QImage written = readImageFile(output(0));
    ASSERT_EQ(written.size(), QSize(900, 300));
    // 10 * 900 / 90 = 100.
    expectBar(written, 100);
    // The label's opaque white box starts 5 pixels right of the bar, level
    // with the top of the ticks, and holds black text.
    EXPECT_EQ(written.pixel(855, 265), white);
    EXPECT_EQ(written.pixel(856, 266), white);
    EXPECT_EQ(written.pixel(854, 265), grey);
    EXPECT_EQ(written.pixel(855, 264), grey);
    // The area runs from the box's left edge to the picture's edge, 855 + 45 = 900. The bar and
    // its ticks end at 850, so black in here is text.
    EXPECT_GT(blackPixelsIn(written, QRect(855, 265, 45, 20)), 10);
    // Nothing else is drawn: the top of the picture stays plain.
    EXPECT_EQ(blackPixelsIn(written, QRect(0, 0, 900, 200)), 0);

    EXPECT_EQ(beforeFirstImageCalls, 1);
    EXPECT_EQ(calibratedCalls, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], written);
    // The run leaves the session's temporary picture in the directory as well as the numbered
    // output.
    EXPECT_TRUE(QFile::exists(dir.filePath(kTempImageFileName)));
}

TEST_F(BatchTest, TheSessionIsLeftWithTheLastImageAndItsScaleRow)
{
    session.table.setRows(5);
    session.table.setCell(Kind, 2, kindSeparateSegment);
    session.table.setCell(X1, 2, QStringLiteral("1"));
    session.setReferenceWidth(1234);
    const QString picture = greyBmp(QStringLiteral("probe.bmp"), 900, 300);

    ASSERT_TRUE(run({ picture }, QStringLiteral("Objektiv 10x"), QStringLiteral("10")));

    const MeasurementTable& table = session.table;
    ASSERT_EQ(table.rows(), 3);
    const QStringList expected { "", "0", "0", "900", "0", "900", "90" };
    for (int column = 0; column < MeasurementTable::ColumnCount; ++column) {
        EXPECT_EQ(table.cell(column, 1), expected[column]) << column;
        EXPECT_TRUE(table.cell(column, 2).isEmpty()) << column;
    }
    EXPECT_EQ(session.referenceWidth(), 900);
    EXPECT_EQ(session.currentUnit(), QStringLiteral("µm"));
    EXPECT_EQ(session.source().size(), QSize(900, 300));
    EXPECT_EQ(session.source().pixel(850, 270), grey) << "the source is never drawn on";
    EXPECT_EQ(session.renderer.wholePicture().pixel(850, 270), black);
}

TEST_F(BatchTest, ImagesOfDifferentWidthsGetBarsOfTheirOwnWidth)
{
    const QStringList files { greyBmp(QStringLiteral("wide.bmp"), 900, 300),
        greyBmp(QStringLiteral("narrow.bmp"), 450, 200) };

    // The scale is applied afresh to each width: 10 * 900 / 90 = 100, then 10 * 450 / 90 = 50.
    ASSERT_TRUE(run(files, QStringLiteral("Objektiv 10x"), QStringLiteral("10")));

    expectBar(readImageFile(output(0)), 100);
    const QImage second = readImageFile(output(1));
    ASSERT_EQ(second.size(), QSize(450, 200));
    expectBar(second, 50);
    EXPECT_EQ(beforeFirstImageCalls, 1);
    EXPECT_EQ(calibratedCalls, 2);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].size(), QSize(450, 200));
    EXPECT_EQ(session.table.cell(Distance, 1), QStringLiteral("450"));
    EXPECT_EQ(session.referenceWidth(), 450);
}

TEST_F(BatchTest, EachImageOfTheSameSizeKeepsItsOwnPixels)
{
    QImage dark(900, 300, QImage::Format_RGB32);
    dark.fill(qRgb(40, 40, 40));
    const QString darkPath = dir.filePath(QStringLiteral("dark.bmp"));
    ASSERT_TRUE(dark.save(darkPath, "BMP"));
    const QString greyPath = greyBmp(QStringLiteral("grey.bmp"), 900, 300);

    // The dark picture stands between two equal ones, so anything carried over from one image to
    // the next spoils the second or the third output.
    ASSERT_TRUE(run(
        { greyPath, darkPath, greyPath }, QStringLiteral("Objektiv 10x"), QStringLiteral("10")));

    const QImage first = readImageFile(output(0));
    const QImage second = readImageFile(output(1));
    const QImage third = readImageFile(output(2));
    EXPECT_EQ(first.pixel(10, 10), grey);
    EXPECT_EQ(second.pixel(10, 10), qRgb(40, 40, 40));
    // One pixel below the middle of the bar, which runs from 750 to 850 at height 270.
    EXPECT_EQ(second.pixel(800, 271), qRgb(40, 40, 40)) << "no bar of the previous image";
    EXPECT_EQ(third, first);
    EXPECT_EQ(session.source().pixel(850, 270), grey) << "the source is never drawn on";
}

TEST_F(BatchTest, PicturesHeldByTheWindowAreNeverDrawnOn)
{
    const QString picture = greyBmp(QStringLiteral("probe.bmp"), 900, 300);
    std::vector<QImage> sources;
    // Keeps the shown picture and the source of each turn, so that drawing for a later image would
    // show in them if it reached pixels they share.
    const auto keepSource = [&](const QImage& image) {
        shown.push_back(image);
        sources.push_back(session.source());
    };

    // The first callback is empty and the last is left out; the run has to manage without either.
    ASSERT_TRUE(runBatch(session, { picture, picture, picture }, QStringLiteral("Objektiv 10x"),
        QStringLiteral("10"), {}, keepSource));

    ASSERT_EQ(sources.size(), 3u);
    for (const QImage& source : sources)
        EXPECT_EQ(source.pixel(850, 270), grey);
    for (const QImage& image : shown)
        expectBar(image, 100);
}

TEST_F(BatchTest, TheSameFileListedTwiceIsWrittenTwice)
{
    const QString picture = greyBmp(QStringLiteral("probe.bmp"), 900, 300);

    // Outputs are numbered by position, so the repeated file gets a second output and does not
    // replace the first.
    ASSERT_TRUE(run({ picture, picture }, QStringLiteral("Objektiv 10x"), QStringLiteral("10")));

    const QImage first = readImageFile(output(0));
    const QImage second = readImageFile(output(1));
    expectBar(first, 100);
    EXPECT_EQ(first, second);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(BatchTest, JpegFilesAreDecodedWhateverTheCaseOfTheirExtension)
{
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(grey);
    const QString picture = dir.filePath(QStringLiteral("PROBE.JPG"));
    // The extension is in capitals on purpose: the file must still be read as a JPEG.
    encodeJpeg(picture, image);

    ASSERT_TRUE(run({ picture }, QStringLiteral("Objektiv 10x"), QStringLiteral("9")));

    const QImage written = readImageFile(output(0));
    ASSERT_EQ(written.size(), QSize(600, 400));
    // Round(9 * 600 / 90) = 60.
    EXPECT_EQ(written.pixel(550, 370), black);
    EXPECT_EQ(written.pixel(490, 370), black);
    // Only "not black" is asked here, because JPEG does not promise the exact grey back. The bar's
    // ends follow from 600 - 50 = 550 and 550 - 60 = 490.
    EXPECT_NE(written.pixel(489, 370), black);
}

// One picture width, scale entry and bar text, with the bar length in pixels they must give.
struct BarCase {
    const char* name;
    int width;
    const char* entry;
    const char* barText;
    int bar;
};

class BarLengthTest : public BatchTest, public ::testing::WithParamInterface<BarCase> { };

TEST_P(BarLengthTest, BarIsTheRoundedShareOfTheImageWidth)
{
    const BarCase& c = GetParam();
    const QString picture = greyBmp(QStringLiteral("probe.bmp"), c.width, 300);

    ASSERT_TRUE(run({ picture }, QString::fromUtf8(c.entry), QString::fromUtf8(c.barText)));

    // The bar ends 5 pixels left of its label's white box, which ends inside
    // the picture; a label too wide for its place moves both left.
    const QImage written = readImageFile(output(0));
    // The height of the upper tick ends is also the top row of the label's box, so the first white
    // pixel from the left marks the box's left edge.
    const int top = written.height() - 35;
    int labelLeft = 0;
    while (labelLeft < written.width() && written.pixel(labelLeft, top) != white)
        ++labelLeft;
    // width - 45 is the box's usual place, 5 pixels right of a bar ending at width - 50. Without
    // any white the search stops at the width and fails here.
    ASSERT_LE(labelLeft, written.width() - 45);
    // The last column is still grey, so the box ends before the picture does.
    EXPECT_EQ(written.pixel(written.width() - 1, top), grey);
    expectBar(written, c.bar, labelLeft - 5);
}

// A leading zero does not make the text octal: "010" is ten, and 10 * 900 / 90 = 100.
INSTANTIATE_TEST_SUITE_P(Batch, BarLengthTest,
    ::testing::Values(
        // 1 * 405 / 90 = 4.5: the half goes to the even 4.
        BarCase { "HalfDownToEven", 405, "Objektiv 10x", "1", 4 },
        // 1 * 495 / 90 = 5.5: up to the even 6.
        BarCase { "HalfUpToEven", 495, "Objektiv 10x", "1", 6 },
        // The stored length is read with the decimal comma: 1 * 900 / 22.5.
        BarCase { "DecimalCommaLength", 900, "Langer Name", "1", 40 },
        BarCase { "LeadingZeroBarText", 900, "Objektiv 10x", "010", 100 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchTest, UnitIsCutToItsFirstFiveCharacters)
{
    const QString picture = greyBmp(QStringLiteral("probe.bmp"), 900, 300);

    ASSERT_TRUE(run({ picture }, QStringLiteral("Langer Name"), QStringLiteral("1")));

    EXPECT_EQ(session.currentUnit(), QStringLiteral("Mikro"));
}

TEST_F(BatchTest, DrawsWithAFreshCanvasWhateverTheDisplayUsedBefore)
{
    CanvasState used;
    used.penWidth = 5;
    used.penColor = Qt::red;
    used.brushSolid = false;
    session.renderer.setDrawingState(used);
    const QString picture = greyBmp(QStringLiteral("probe.bmp"), 900, 300);

    ASSERT_TRUE(run({ picture }, QStringLiteral("Objektiv 10x"), QStringLiteral("10")));

    const QImage written = readImageFile(output(0));
    expectBar(written, 100);
    EXPECT_EQ(written.pixel(855, 265), white);
}

TEST_F(BatchTest, BarLongerThanTheImageIsClippedAtTheLeftEdge)
{
    const QString picture = greyBmp(QStringLiteral("probe.bmp"), 900, 300);

    // 200 * 900 / 90 = 2000 pixels, more than twice the width: the left end falls outside, yet the
    // run succeeds and the line reaches column 0.
    ASSERT_TRUE(run({ picture }, QStringLiteral("Objektiv 10x"), QStringLiteral("200")));

    const QImage written = readImageFile(output(0));
    EXPECT_EQ(written.pixel(0, 270), black);
    // " 200 µm " is wider than the 45 pixels right of the bar: both moved left.
    EXPECT_EQ(written.pixel(800, 270), black);
}

struct NoRunCase {
    const char* name;
    bool withFile;
    QString entry;
    QString barText;
};

// The cases in which runBatch answers false instead of throwing.
class NoRunTest : public BatchTest, public ::testing::WithParamInterface<NoRunCase> { };

TEST_P(NoRunTest, NothingHappens)
{
    const NoRunCase& c = GetParam();
    const QString picture = greyBmp(QStringLiteral("probe.bmp"), 900, 300);
    // Gives the session a recognisable state, so that a declined run which had already cleared the
    // table or set the unit would be noticed.
    session.table.setRows(4);
    session.table.setCell(Kind, 2, kindArrow);
    session.table.setCell(X1, 2, QStringLiteral("7"));
    session.setUnit(QStringLiteral("mm"));
    const QStringList before = filesInDirectory();

    EXPECT_FALSE(run(c.withFile ? QStringList { picture } : QStringList {}, c.entry, c.barText));

    EXPECT_EQ(beforeFirstImageCalls, 0);
    EXPECT_EQ(calibratedCalls, 0);
    EXPECT_TRUE(shown.empty());
    // Equal listings mean that neither a numbered output nor a temporary picture was written.
    EXPECT_EQ(filesInDirectory(), before);
    EXPECT_EQ(session.table.rows(), 4);
    EXPECT_EQ(session.table.cell(Kind, 2), kindArrow);
    EXPECT_EQ(session.currentUnit(), QStringLiteral("mm"));
    EXPECT_FALSE(session.hasImage());
}

// The text "0" is declined quietly. An empty bar text is not among these cases: it throws a
// ConversionError, as tested further down.
INSTANTIATE_TEST_SUITE_P(Batch, NoRunTest,
    ::testing::Values(NoRunCase { "EmptyList", false, QStringLiteral("Objektiv 10x"), "10" },
        NoRunCase { "BarTextZero", true, QStringLiteral("Objektiv 10x"), "0" },
        NoRunCase { "NewReferenceEntry", true, kNewReferenceEntry, "10" },
        NoRunCase { "NoEntrySelected", true, QString(), "10" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchTest, MissingFileStopsTheRunAfterTheEarlierOutputs)
{
    const QString picture = greyBmp(QStringLiteral("probe.bmp"), 900, 300);
    const QStringList files { picture, dir.filePath(QStringLiteral("fehlt.bmp")), picture };

    EXPECT_THROW(run(files, QStringLiteral("Objektiv 10x"), QStringLiteral("10")), FileError);

    // What was finished before the failure stays on disk; the third picture is not tried, although
    // it could be read.
    EXPECT_TRUE(QFile::exists(output(0)));
    EXPECT_FALSE(QFile::exists(output(1)));
    EXPECT_FALSE(QFile::exists(output(2)));
    EXPECT_EQ(shown.size(), 1u);
    // The table was emptied for the image that failed.
    EXPECT_EQ(session.table.rows(), 2);
    EXPECT_TRUE(session.table.cell(RealLength, 1).isEmpty());
}

TEST_F(BatchTest, StoredLengthZeroIsAFloatingPointError)
{
    const QString picture = greyBmp(QStringLiteral("probe.bmp"), 900, 300);

    // The bar would be 10 * 900 / 0 pixels long; the run must throw before it writes an output or
    // shows a picture.
    EXPECT_THROW(
        run({ picture }, QStringLiteral("Ohne Länge"), QStringLiteral("10")), FloatingPointError);

    EXPECT_FALSE(QFile::exists(output(0)));
    EXPECT_TRUE(shown.empty());
    // Looks through the whole table, header included, for an infinity or NaN turned into text.
    for (int row = 0; row < session.table.rows(); ++row) {
        for (int column = 0; column < MeasurementTable::ColumnCount; ++column) {
            const QString cell = session.table.cell(column, row).toLower();
            EXPECT_FALSE(
                cell.contains(QStringLiteral("inf")) || cell.contains(QStringLiteral("nan")))
                << column << ", " << row;
        }
    }
    // The stored length had already been entered when the division failed, so the scale row keeps
    // it.
    EXPECT_EQ(session.table.cell(RealLength, 1), QStringLiteral("0"));
}

TEST_F(BatchTest, BarTextThatIsNoNumberIsAConversionError)
{
    const QString picture = greyBmp(QStringLiteral("probe.bmp"), 900, 300);

    // Letters, nothing at all, a number followed by its unit, and a text with both separators. One
    // session serves all four, so each failed run must leave it fit for the next.
    for (const QString& text : { QStringLiteral("abc"), QStringLiteral(""),
             QStringLiteral("1,5 µm"), QStringLiteral("1.5,1") }) {
        EXPECT_THROW(run({ picture }, QStringLiteral("Objektiv 10x"), text), ConversionError)
            << text.toStdString();
        EXPECT_FALSE(QFile::exists(output(0)));
    }
}

TEST_F(BatchTest, StoredLengthThatIsNotANumberIsAConversionError)
{
    // The scale list takes the text as it is; the error comes when the run reads it as a number.
    session.scales.append(
        QStringLiteral("Kaputt"), QStringLiteral("neunzig"), QStringLiteral("µm"));
    const QString picture = greyBmp(QStringLiteral("probe.bmp"), 900, 300);

    EXPECT_THROW(run({ picture }, QStringLiteral("Kaputt"), QStringLiteral("10")), ConversionError);
    EXPECT_FALSE(QFile::exists(output(0)));
}

TEST_F(BatchTest, TheLastEntryOfARepeatedNameIsUsed)
{
    session.scales.append(
        QStringLiteral("Objektiv 10x"), QStringLiteral("45"), QStringLiteral("nm"));
    const QString picture = greyBmp(QStringLiteral("probe.bmp"), 900, 300);

    ASSERT_TRUE(run({ picture }, QStringLiteral("Objektiv 10x"), QStringLiteral("10")));

    // The later entry's 45 counts, not the first one's 90: 10 * 900 / 45 = 200. Its unit comes
    // along with it.
    expectBar(readImageFile(output(0)), 200);
    EXPECT_EQ(session.currentUnit(), QStringLiteral("nm"));
}

// Links planted at the program's names: tmp.bmp and the outputs replace
// them, and the files they point to stay as they were or are not made.
TEST_F(BatchTest, LinksAtTheProgramsNamesAreReplacedNotWrittenThrough)
{
    const QString image = greyBmp("bild.bmp", 300, 200);
    QDir(dir.path()).mkpath("woanders");
    const QString victim = dir.filePath("woanders/victim.txt");
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("nicht anfassen");
    file.close();
    ASSERT_TRUE(QFile::link(victim, output(0)));
    ASSERT_TRUE(QFile::link(victim, session.files.tempImagePath()));
    ASSERT_TRUE(QFile::link(dir.filePath("nirgends/neu.bmp"), output(1)));

    ASSERT_TRUE(run({ image, image }, QStringLiteral("Objektiv 10x"), QStringLiteral("10")));

    for (const QString& written : { output(0), output(1), session.files.tempImagePath() }) {
        EXPECT_FALSE(QFileInfo(written).isSymLink()) << written.toStdString();
        EXPECT_EQ(QImage(written).size(), QSize(300, 200)) << written.toStdString();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "nicht anfassen");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("nirgends")));
}

TEST_F(BatchTest, OutputNamesCountFromZero)
{
    // The number is written without padding, so names sorted as text do not follow the order of
    // the list: tmp12.bmp comes before tmp2.bmp.
    EXPECT_EQ(batchOutputFileName(0), QStringLiteral("tmp0.bmp"));
    EXPECT_EQ(batchOutputFileName(12), QStringLiteral("tmp12.bmp"));
}

} // namespace
