/*
 * Checks the pixel data of palette bitmaps against the picture's size and palette, before a
 * decoder would use them. Run-length cases go through runLengthProblem as raw bytes, uncompressed
 * ones through palettedPixelProblem from a QBuffer. Both return an empty string for accepted data
 * and otherwise a German reason, of which the tests compare a part. Data that merely ends early
 * counts as accepted in both forms.
 */
#include "files/bmppixels.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

struct RleCase {
    const char* name;
    quint32 compression; // 1 RLE8, 2 RLE4
    QByteArray data;
    const char* problem; // part of the reason; empty: accepted
};

// GoogleTest finds this overload by the argument's type and calls it for the parameter in its
// output; without it the struct would be dumped as raw bytes.
void PrintTo(const RleCase& c, std::ostream* os)
{
    *os << c.name;
}

QByteArray bytes(std::initializer_list<int> values)
{
    // The values are given as int, so 200 or 0xFF can be listed without a narrowing error; the
    // cast keeps the low 8 bits.
    QByteArray result;
    for (const int v : values)
        result.append(char(v));
    return result;
}

constexpr const char* kOverrun = "über den Bildrand";
constexpr const char* kIndex = "Farbpalette hat aber nur 4";

class RunLength : public testing::TestWithParam<RleCase> { };

// A 4 x 2 picture with a palette of 4 colours.
TEST_P(RunLength, IsJudgedByWhereItsPixelsLand)
{
    const RleCase& c = GetParam();
    const PalettedBmp bmp { 4, 2, c.compression == 1 ? 8 : 4, c.compression, 4 };
    ASSERT_TRUE(needsPixelCheck(bmp));
    const QString problem = runLengthProblem(bmp, c.data);
    if (std::string_view(c.problem).empty())
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    else
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << problem.toStdString();
}

// Rows are 4 pixels wide and indices run from 0 to 3. The delta 0, 2, 3, 1 moves to column 3 of
// row 1, where one more pixel just fits; a delta of 5 columns does not. In RLE4 the two nibbles
// alternate: 3, 0x12 gives 1, 2, 1, and 1, 0x30 adds the 3 that fills the row.
INSTANTIATE_TEST_SUITE_P(BmpPixels, RunLength,
    testing::Values(RleCase { "FullRowsThenEnd", 1, bytes({ 4, 1, 0, 0, 4, 2, 0, 1 }), "" },
        RleCase { "AbsoluteRunWithPadding", 1, bytes({ 0, 3, 1, 2, 3, 0, 1, 0, 0, 0, 1 }), "" },
        RleCase { "DeltaWithinThePicture", 1, bytes({ 0, 2, 3, 1, 1, 2, 0, 1 }), "" },
        RleCase { "DataEndingEarlyIsLeftToTheReader", 1, bytes({ 4, 1, 0 }), "" },
        RleCase { "EncodedRunPastTheRowEnd", 1, bytes({ 5, 1, 0, 1 }), kOverrun },
        RleCase { "AbsoluteRunPastTheRowEnd", 1, bytes({ 2, 1, 0, 3, 1, 1, 1, 0 }), kOverrun },
        RleCase { "RowsPastTheTop", 1, bytes({ 0, 0, 0, 0, 1, 1, 0, 1 }), kOverrun },
        RleCase { "DeltaPastTheEdge", 1, bytes({ 0, 2, 5, 0, 0, 1 }), kOverrun },
        RleCase { "EncodedIndexPastThePalette", 1, bytes({ 2, 4, 0, 1 }), kIndex },
        RleCase { "AbsoluteIndexPastThePalette", 1, bytes({ 0, 3, 1, 9, 2, 0 }), kIndex },
        RleCase { "Rle4OddRunFillsTheRow", 2, bytes({ 3, 0x12, 1, 0x30, 0, 1 }), "" },
        RleCase { "Rle4AbsoluteRun", 2, bytes({ 0, 4, 0x12, 0x30, 0, 1 }), "" },
        RleCase { "Rle4LowNibblePastThePalette", 2, bytes({ 2, 0x17, 0, 1 }), "Farbe 7" },
        RleCase { "Rle4EncodedRunPastTheRowEnd", 2, bytes({ 5, 0x11, 0, 1 }), kOverrun }),
    [](const testing::TestParamInfo<RleCase>& info) { return std::string(info.param.name); });

TEST(BmpPixels, UncompressedIndicesAreCheckedOnlyWithinTheRowAndWhenThePaletteIsShort)
{
    // 3 pixels of 8 bits a row, padded to 4 bytes: the padding byte may hold anything.
    const PalettedBmp short8 { 3, 2, 8, 0, 4 };
    EXPECT_TRUE(needsPixelCheck(short8));
    EXPECT_FALSE(needsPixelCheck(PalettedBmp { 3, 2, 8, 0, 256 }));
    const auto problemOf = [](const PalettedBmp& bmp, const QByteArray& data) {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        return palettedPixelProblem(bmp, buffer);
    };
    // Byte 200 sits in the padding of the first row and is ignored. In the next line the 4 is the
    // second pixel of row two, one past the last index 3, so it is reported by its number.
    EXPECT_TRUE(problemOf(short8, bytes({ 0, 1, 3, 200, 3, 2, 1, 255 })).isEmpty());
    EXPECT_TRUE(problemOf(short8, bytes({ 0, 1, 3, 0, 3, 4, 1, 0 })).contains(u"Farbe 4"));
    // 4 bits: the second pixel of a byte is its low nibble.
    const PalettedBmp short4 { 2, 1, 4, 0, 3 };
    EXPECT_TRUE(problemOf(short4, bytes({ 0x12, 0xFF, 0xFF, 0xFF })).isEmpty());
    EXPECT_TRUE(problemOf(short4, bytes({ 0x23, 0, 0, 0 })).contains(u"Farbe 3"));
    // Rows missing at the end are the reader's business.
    EXPECT_TRUE(problemOf(short8, bytes({ 0, 1, 2 })).isEmpty());
}

} // namespace
