#include "render/framewindow.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

using namespace mensorix;

namespace {

// How many of the memory pages under the window's rows are not yet backed.
int freshPages(const QImage& window)
{
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    int fresh = 0;
    for (int y = 0; y < window.height(); ++y) {
        const auto first = reinterpret_cast<uintptr_t>(window.constScanLine(y)) & ~(page - 1);
        const auto end
            = reinterpret_cast<uintptr_t>(window.constScanLine(y)) + uintptr_t(window.width()) * 4;
        std::vector<unsigned char> resident((end - first + page - 1) / page);
        EXPECT_EQ(mincore(reinterpret_cast<void*>(first), end - first, resident.data()), 0);
        for (unsigned char flags : resident)
            fresh += (flags & 1) ? 0 : 1;
    }
    return fresh;
}

// Written beforehand, the memory of a window of the view's size is what any
// window of that size uses, at any zoom and place: no pass meets fresh pages.
TEST(FrameWindow, aPreparedWindowMeetsNoFreshPagesAtAnyFrameAndPlace)
{
    FrameWindow window;
    window.reserve(QSize(30000, 20000));
    window.place(QSize(30000, 20000), QRect(1000, 2000, 300, 200));
    EXPECT_GT(freshPages(window.window()), 0);

    window.prepareWindow(QSize(300, 200));
    for (const auto& [frame, place] :
        { std::pair(QSize(30000, 20000), QRect(29700, 19800, 300, 200)),
            std::pair(QSize(1200, 800), QRect(0, 0, 300, 200)),
            std::pair(QSize(12345, 678), QRect(5000, 400, 250, 180)) }) {
        window.place(frame, place);
        EXPECT_EQ(freshPages(window.window()), 0);
    }
}

} // namespace
