#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "output/measuredimagebands.h"
#include "render/composition.h"
#include "support/referencerendering.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <tuple>

namespace mensorix {
inline void PrintTo(ImageFileType type, std::ostream* out)
{
    *out << (type == ImageFileType::Bitmap ? "Bitmap"
            : type == ImageFileType::Jpeg  ? "Jpeg"
                                           : "Tiff");
}
} // namespace mensorix

using namespace mensorix;

namespace {

// Odd sizes, so BMP rows need padding; neighbouring pixels all differ, so a
// band scaled from the wrong source row shows.
QImage patternedSource()
{
    QImage source = createBitmap(QSize(203, 131));
    for (int y = 0; y < source.height(); ++y) {
        // A step to the right changes red by 7 and a step down changes green by 13. The mask wraps
        // the values: x = 37 gives 259, stored as 3.
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb((x * 7) & 0xff, (y * 13) & 0xff, ((x + y) * 5) & 0xff));
    }
    return source;
}

class MeasuredImageBands : public testing::Test {
protected:
    void SetUp() override
    {
        inputs.unit = QStringLiteral("µm");
        // With the reference taken at the source's own width, table coordinates are source pixels,
        // and the zoom alone scales them.
        inputs.referenceWidth = source.width();
        inputs.scaleBarText = QStringLiteral("20");
        inputs.measurementColor = QColor(0, 160, 0);
        // Every kind, most of them crossing many bands, some reaching beyond
        // the picture's edges, with labels on their boxes.
        const QList<QStringList> rows = {
            { kindReference, "10", "120", "110", "120", "", "50" },
            { kindSeparateSegment, "-20", "-10", "230", "150" },
            { kindArrow, "30", "20", "170", "100" },
            { kindConnectedSegments, "5", "5", "60", "110" },
            { "", "60", "110", "195", "10" },
            { kindPolygonArea, "20", "40" },
            { "", "180", "45" },
            { "", "150", "125" },
            { "", "-10", "100" },
            { kindRoundArea, "100", "60" },
            { "", "140", "62" },
            { "", "101", "140" },
            { kindAngle, "40", "90", "100", "30" },
            { "", "100", "30", "160", "95", "", "47,5° " },
            { kindText, "150", "5", "Probe 1\nZeile 2" },
            { kindText, "170", "122", "Rand" },
            {},
        };
        // Row 0 is the header, so list entry i lands in table row i + 1; the arrow, entry 2, is
        // row 3. The empty last entry leaves an open row at the end.
        table.setRows(int(rows.size()) + 1);
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < rows[row].size(); ++column)
                table.setCell(column, row + 1, rows[row][column]);
        }
        // A pass before leaves a drawing state that the next one starts from;
        // in another colour, so that the scale bar of the next pass, drawn
        // first, differs from what its measurements leave behind.
        composeMeasuredImage(source, window, table, numbers, inputs, [](const QImage&) {});
        inputs.measurementColor = QColor(0, 0, 255);
    }

    // What saving the display bitmap of a full pass from the window's state writes.
    QByteArray fullPassFile(ImageFileType type)
    {
        // Works on a fresh bitmap with a copy of the window's state, so the window stays as it was
        // for the banded save. The file is named differently from the banded one, so neither
        // overwrites the other.
        DisplayBitmap whole;
        whole.state = window.state;
        composeMeasuredImage(source, whole, table, numbers, inputs, [](const QImage&) {});
        return fileBytes(saveMeasuredImage(whole.image, dir.filePath("ganz"), type));
    }

    QString saveInBands(ImageFileType type, int bandRows, const SaveProgress& progress)
    {
        return saveMeasuredImageInBands(source, table, numbers, inputs, window.state,
            dir.filePath("Messbild"), type, progress, bandRows);
    }

    QTemporaryDir dir;
    const QImage source = patternedSource();
    MeasurementTable table;
    const NumberTexts numbers { QLatin1Char(',') };
    RenderInputs inputs;
    DisplayBitmap window;
};

const char* typeName(ImageFileType type)
{
    return type == ImageFileType::Bitmap ? "Bitmap" : type == ImageFileType::Jpeg ? "Jpeg" : "Tiff";
}

class BandedFile : public MeasuredImageBands,
                   public testing::WithParamInterface<std::tuple<int, ImageFileType, int>> { };

// Bands of one row, of 13 rows (cutting JPEG's 8- and 16-row blocks) and of
// the usual size (the whole of these pictures).
TEST_P(BandedFile, equalsTheSavedDisplayBitmapOfAFullPassToTheByte)
{
    const auto [zoom, type, bandRows] = GetParam();
    // Set before either save, since both read the zoom from the shared inputs.
    inputs.zoomPercent = zoom;
    const QByteArray expected = fullPassFile(type);
    const CanvasState windowState = window.state;
    QList<QPair<int, int>> asked;

    // Progress is asked before each band with the number of bands already done, so the first call
    // gets 0 and no call gets the total.
    const QString path = saveInBands(type, bandRows, [&](int done, int total) {
        asked.append({ done, total });
        return true;
    });

    EXPECT_EQ(path, measuredImagePath(dir.filePath("Messbild"), type));
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole image files.
    EXPECT_TRUE(fileBytes(path) == expected);
    const int height = displaySize(source.size(), zoom).height();
    const int rows = bandRows > 0 ? bandRows : height;
    // Rounds up, so a partial last band counts. At 37 % the height is 48 rows, and bands of 13
    // rows give (48 + 12) / 13 = 4. A band height of 0 asks for the usual size, which holds these
    // pictures in one band.
    const int total = (height + rows - 1) / rows;
    ASSERT_EQ(asked.size(), total);
    for (int band = 0; band < total; ++band)
        EXPECT_EQ(asked[band], qMakePair(band, total));
    // Saving is no pass of the window's.
    EXPECT_TRUE(window.state == windowState);
}

INSTANTIATE_TEST_SUITE_P(MeasuredImageBands, BandedFile,
    testing::Combine(testing::Values(37, 100, 300),
        testing::Values(ImageFileType::Bitmap, ImageFileType::Jpeg, ImageFileType::Tiff),
        testing::Values(1, 13, 0)),
    [](const testing::TestParamInfo<BandedFile::ParamType>& info) {
        return std::string(typeName(std::get<1>(info.param))) + "Zoom"
            + std::to_string(std::get<0>(info.param)) + "Rows"
            + std::to_string(std::get<2>(info.param));
    });

class BandedSaveType : public MeasuredImageBands,
                       public testing::WithParamInterface<ImageFileType> { };

TEST_P(BandedSaveType, cancelledAfterTheFirstBandLeavesNoFileAndAnExistingOneAsItWas)
{
    // At 300 % the picture has 393 rows, which makes 20 bands of 20 rows, so the cancel comes with
    // most of the file unwritten.
    inputs.zoomPercent = 300;
    const QString path = measuredImagePath(dir.filePath("Messbild"), GetParam());
    // Agrees at done = 0 and refuses at done = 1, when one band has been drawn.
    const auto afterFirstBand = [](int done, int) { return done < 1; };

    EXPECT_EQ(saveInBands(GetParam(), 20, afterFirstBand), QString());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());

    putFile(path, "altes Bild");
    EXPECT_EQ(saveInBands(GetParam(), 20, afterFirstBand), QString());
    EXPECT_EQ(fileBytes(path), "altes Bild");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { QFileInfo(path).fileName() });
}

TEST_P(BandedSaveType, drawingAndFileErrorsAreThrownAndLeaveNoFile)
{
    const QString path = measuredImagePath(dir.filePath("Messbild"), GetParam());
    putFile(path, "altes Bild");
    // Column 1 of row 3 is the arrow's first x coordinate.
    table.setCell(1, 3, QStringLiteral("abc"));
    int asked = 0;
    const auto counting = [&](int, int) {
        ++asked;
        return true;
    };
    EXPECT_THROW(saveInBands(GetParam(), 20, counting), ConversionError);
    // The arrow's cell fails while a band is drawn, with the file open.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(fileBytes(path), "altes Bild");

    const QString missing = dir.filePath("fehlt/Messbild");
    // The table still holds the unreadable cell, so getting a FileError here also shows that the
    // file is opened before the figures are read. Band height is left to its default.
    EXPECT_THROW(saveMeasuredImageInBands(
                     source, table, numbers, inputs, window.state, missing, GetParam(), {}),
        FileError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("fehlt")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { QFileInfo(path).fileName() });
}

INSTANTIATE_TEST_SUITE_P(MeasuredImageBands, BandedSaveType,
    testing::Values(ImageFileType::Bitmap, ImageFileType::Jpeg, ImageFileType::Tiff),
    [](const testing::TestParamInfo<ImageFileType>& info) { return typeName(info.param); });

TEST(MeasuredImageBandRows, holdAboutEightMebibytesAndAtLeastOneRow)
{
    // The figures fit 8 MiB = 8388608 bytes at four bytes a pixel, rounded down: 30000 pixels take
    // 120000 bytes a row, and 69.9 becomes 69. A row of 3000000 pixels is larger than that by
    // itself, so the result is raised to 1.
    EXPECT_EQ(measuredImageBandRows(30000), 69);
    EXPECT_EQ(measuredImageBandRows(12000), 174);
    EXPECT_EQ(measuredImageBandRows(1), 2 * 1024 * 1024);
    EXPECT_EQ(measuredImageBandRows(3'000'000), 1);
}

} // namespace
