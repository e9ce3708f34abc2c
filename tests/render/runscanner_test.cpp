#include "render/runscanner.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

using namespace mensorix;

namespace {

// A mask drawn as text: '.' clear, '#' fully set, '+' partly set.
struct MaskCase {
    std::vector<std::string> rows;
    Coverage coverage;
    bool exact;
    std::vector<MaskRun> runs;
};

TEST(ScanRuns, findsTheRunsOfSetPixelsRowByRow)
{
    const MaskCase cases[] = {
        { { "....", "...." }, Coverage::FullOnly, true, {} },
        { { "##..#", ".###.", "#####" }, Coverage::FullOnly, true,
            { { 0, 0, 2 }, { 0, 4, 1 }, { 1, 1, 3 }, { 2, 0, 5 } } },
        { { "#+#.", "..+#" }, Coverage::AnySet, true, { { 0, 0, 3 }, { 1, 2, 2 } } },
        { { "##.", ".+#" }, Coverage::FullOnly, false, { { 0, 0, 2 } } },
    };
    for (const MaskCase& test : cases) {
        const int width = int(test.rows.front().size());
        const int height = int(test.rows.size());
        SCOPED_TRACE(test.rows.front());
        // Bytes and 32-bit pixels alike, in rows wider than the mask.
        const qsizetype stride = width + 3;
        std::vector<uchar> bytes(size_t(stride * height), 0x7f);
        std::vector<QRgb> pixels(size_t(stride * height), 0x12345678u);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const char c = test.rows[size_t(y)][size_t(x)];
                bytes[size_t(y * stride + x)] = c == '#' ? 0xff : c == '+' ? 0x80 : 0;
                pixels[size_t(y * stride + x)] = c == '#' ? 0xffffffffu
                    : c == '+'                            ? 0x80808080u
                                                          : 0;
            }
        }
        std::vector<MaskRun> fromBytes;
        std::vector<MaskRun> fromPixels;
        EXPECT_EQ(scanRuns(bytes.data(), stride, QSize(width, height), test.coverage, fromBytes),
            test.exact);
        EXPECT_EQ(scanRuns(pixels.data(), stride, QSize(width, height), test.coverage, fromPixels),
            test.exact);
        if (test.exact) {
            EXPECT_EQ(fromBytes, test.runs);
            EXPECT_EQ(fromPixels, test.runs);
        }
    }
}

// Masks wider than a few bytes, with runs that start and end anywhere
// between eight-byte steps, give the runs a pixel-by-pixel scan finds.
TEST(ScanRuns, findsTheSameRunsInWideMasksAsPixelByPixel)
{
    std::mt19937 random(17);
    for (int trial = 0; trial < 200; ++trial) {
        const int width = 1 + int(random() % 70);
        const int height = 1 + int(random() % 4);
        const qsizetype stride = width + int(random() % 9);
        std::vector<uchar> bytes(size_t(stride * height), 0);
        std::vector<MaskRun> expected;
        for (int y = 0; y < height; ++y) {
            // Stretches of random length, set or clear, with any set value.
            bool set = random() % 2;
            for (int x = 0; x < width;) {
                const int length = std::min(width - x, 1 + int(random() % 20));
                if (set) {
                    for (int k = 0; k < length; ++k)
                        bytes[size_t(y * stride + x + k)] = uchar(1 + random() % 255);
                    expected.push_back({ y, x, length });
                }
                x += length;
                set = !set;
            }
            // Bytes beyond the mask's width belong to no run.
            for (qsizetype x = width; x < stride; ++x)
                bytes[size_t(y * stride + x)] = 0xff;
        }
        std::vector<MaskRun> runs;
        ASSERT_TRUE(scanRuns(bytes.data(), stride, QSize(width, height), Coverage::AnySet, runs));
        EXPECT_EQ(runs, expected) << "trial " << trial;
    }
}

} // namespace
