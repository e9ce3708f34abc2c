#include "recognition/barfinder.h"

#include <QtConcurrent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace mensorix {

namespace {

// JPEG noise stays inside it; a bar's edge against its surroundings does not.
constexpr int colourTolerance = 48;
// At least this much brighter or darker around a bar's rows, in most columns.
constexpr int contrastNeeded = 48;

int channelDistance(QRgb a, QRgb b)
{
    return std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
        std::abs(qBlue(a) - qBlue(b)) });
}

struct Run {
    int first;
    int last;
    QRgb colour;
};

struct OpenBar {
    Run run;
    int top;
    int rows;
    bool matched;
};

// The share of the columns of a run in row y whose pixel differs from the
// bar's colour by contrastNeeded or more.
double contrastAlong(const QImage& picture, int y, const Run& run)
{
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    int differing = 0;
    for (int x = run.first; x <= run.last; ++x)
        differing += channelDistance(line[x], run.colour) >= contrastNeeded;
    return double(differing) / (run.last - run.first + 1);
}

// The better of the rows next to the bar and one further out, so that an
// antialiased edge row does not hide the contrast.
double edgeContrast(const QImage& picture, int near, int far, const Run& run)
{
    if (near < 0 || near >= picture.height())
        return 0;
    double contrast = contrastAlong(picture, near, run);
    if (far >= 0 && far < picture.height())
        contrast = std::max(contrast, contrastAlong(picture, far, run));
    return contrast;
}

} // namespace

std::vector<BarCandidate> findBarCandidates(const QImage& source)
{
    const QImage picture
        = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
        ? source
        : source.convertToFormat(QImage::Format_RGB32);
    const int width = picture.width();
    const int height = picture.height();
    // Shorter runs are texture, not bars.
    const int shortestBar = std::max(12, width / 60);
    std::vector<BarCandidate> found;
    std::vector<OpenBar> open;

    auto close = [&](const OpenBar& bar) {
        const int length = bar.run.last - bar.run.first + 1;
        if (bar.rows * 3 > length || bar.rows > 100)
            return;
        const int bottom = bar.top + bar.rows - 1;
        const double above = edgeContrast(picture, bar.top - 1, bar.top - 2, bar.run);
        const double below = edgeContrast(picture, bottom + 1, bottom + 2, bar.run);
        if (above < 0.6 || below < 0.6)
            return;
        // Short runs of texture stand out now and then; a long bar seldom does
        // by chance.
        found.push_back({ QRect(QPoint(bar.run.first, bar.top), QPoint(bar.run.last, bottom)),
            bar.run.colour, std::min(above, below) * std::log2(double(length)) });
    };

    // The long runs of each row, rows side by side on all cores: on a picture
    // of camera size this is most of the work.
    std::vector<std::vector<Run>> rowRuns(height);
    std::vector<int> rows(height);
    std::iota(rows.begin(), rows.end(), 0);
    QtConcurrent::blockingMap(rows, [&](int y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width;) {
            const QRgb colour = line[x];
            int last = x;
            while (last + 1 < width && channelDistance(line[last + 1], colour) <= colourTolerance)
                ++last;
            // A bar ends inside the picture on both sides.
            if (last - x + 1 >= shortestBar && x > 0 && last < width - 1)
                rowRuns[y].push_back({ x, last, colour });
            x = last + 1;
        }
    });

    const std::vector<Run> noRuns;
    for (int y = 0; y <= height; ++y) {
        const std::vector<Run>& runs = y < height ? rowRuns[y] : noRuns;
        for (auto& bar : open)
            bar.matched = false;
        std::vector<OpenBar> next;
        for (const Run& run : runs) {
            auto same = std::find_if(open.begin(), open.end(), [&](const OpenBar& bar) {
                return !bar.matched && std::abs(bar.run.first - run.first) <= 1
                    && std::abs(bar.run.last - run.last) <= 1
                    && channelDistance(bar.run.colour, run.colour) <= colourTolerance;
            });
            if (same != open.end()) {
                same->matched = true;
                OpenBar grown = *same;
                ++grown.rows;
                grown.run.first = std::min(grown.run.first, run.first);
                grown.run.last = std::max(grown.run.last, run.last);
                next.push_back(grown);
            } else {
                next.push_back({ run, y, 1, true });
            }
        }
        for (const auto& bar : open)
            if (!bar.matched)
                close(bar);
        open = std::move(next);
    }

    // Inside a hollow bar its interior is a bar too, a little shorter than the
    // thin edge of the outline it touches: the outline is the one.
    std::vector<BarCandidate> outermost;
    for (const auto& candidate : found) {
        const bool inner = std::any_of(found.begin(), found.end(), [&](const BarCandidate& bar) {
            if (&bar == &candidate || bar.box == candidate.box)
                return false;
            const QRect reach = bar.box.adjusted(-1, -1, 1, 1);
            const bool within = candidate.box.left() >= reach.left()
                && candidate.box.right() <= reach.right()
                && bar.box.height() * 2 <= candidate.box.height();
            const bool touching = candidate.box.top() <= reach.bottom() + 1
                && candidate.box.bottom() >= reach.top() - 1;
            return within && touching;
        });
        if (!inner)
            outermost.push_back(candidate);
    }
    // The outline of a hollow bar is found as its top and bottom edge: one bar.
    std::sort(outermost.begin(), outermost.end(),
        [](const BarCandidate& a, const BarCandidate& b) { return a.box.top() < b.box.top(); });
    std::vector<BarCandidate> merged;
    for (const auto& candidate : outermost) {
        auto edge = std::find_if(merged.begin(), merged.end(), [&](const BarCandidate& bar) {
            return std::abs(bar.box.left() - candidate.box.left()) <= 1
                && std::abs(bar.box.right() - candidate.box.right()) <= 1
                && candidate.box.top() - bar.box.bottom() <= std::max(4, bar.box.width() / 8)
                && channelDistance(bar.colour, candidate.colour) <= colourTolerance;
        });
        if (edge != merged.end()) {
            edge->box = edge->box.united(candidate.box);
            edge->score = std::max(edge->score, candidate.score);
        } else {
            merged.push_back(candidate);
        }
    }
    std::stable_sort(merged.begin(), merged.end(),
        [](const BarCandidate& a, const BarCandidate& b) { return a.score > b.score; });
    return merged;
}

} // namespace mensorix
