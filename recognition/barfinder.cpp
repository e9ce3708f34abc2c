#include "recognition/barfinder.h"

#include "recognition/colourdistance.h"

#include <QtConcurrent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <optional>

namespace mensorix {

namespace {

// JPEG noise stays inside it; a bar's edge against its surroundings does not.
constexpr int colourTolerance = 48;
// At least this much brighter or darker around a bar's rows, in most columns.
constexpr int contrastNeeded = 48;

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

// Outlines are thin; a wider frame of one colour is a box around the bar.
constexpr int thickestOutline = 3;

// How many pixels of the frame's colour lie beyond a side, walking outwards
// from `from` in steps of `step`, up to one more than an outline's thickness.
int frameThickness(const QImage& picture, QPoint from, QPoint step, QRgb frame)
{
    QPoint at = from;
    int thickness = 0;
    while (thickness <= thickestOutline && picture.rect().contains(at)
        && channelDistance(
               reinterpret_cast<const QRgb*>(picture.constScanLine(at.y()))[at.x()], frame)
            <= colourTolerance) {
        ++thickness;
        at += step;
    }
    return thickness;
}

// The share of the pixels from `from`, `count` steps of `step`, within the
// tolerance of the colour.
double shareOf(const QImage& picture, QPoint from, QPoint step, int count, QRgb colour)
{
    int alike = 0;
    for (int i = 0; i < count; ++i) {
        const QPoint at = from + step * i;
        alike += picture.rect().contains(at)
            && channelDistance(
                   reinterpret_cast<const QRgb*>(picture.constScanLine(at.y()))[at.x()], colour)
                <= colourTolerance;
    }
    return double(alike) / count;
}

// A bar that is the interior of a hollow bar: a thin frame of one other colour
// runs around it, as thick at both ends (within a pixel). Above and below, the
// frame may run into a background of about its colour. Gives the outline with
// its outer ends.
std::optional<BarCandidate> outlineAround(const QImage& picture, const BarCandidate& inner)
{
    const QRect& box = inner.box;
    const QPoint middle = box.center();
    if (box.left() < 1 || box.top() < 1)
        return std::nullopt;
    const QRgb frame
        = reinterpret_cast<const QRgb*>(picture.constScanLine(middle.y()))[box.left() - 1];
    if (channelDistance(frame, inner.colour) < contrastNeeded)
        return std::nullopt;
    const int left = frameThickness(picture, { box.left() - 1, middle.y() }, { -1, 0 }, frame);
    const int right = frameThickness(picture, { box.right() + 1, middle.y() }, { 1, 0 }, frame);
    if (left < 1 || right < 1 || left > thickestOutline || right > thickestOutline
        || std::abs(left - right) > 1)
        return std::nullopt;
    // The frame's edges run along the whole bar.
    const double edges
        = std::min({ shareOf(picture, { box.left(), box.top() - 1 }, { 1, 0 }, box.width(), frame),
            shareOf(picture, { box.left(), box.bottom() + 1 }, { 1, 0 }, box.width(), frame),
            shareOf(picture, { box.left() - 1, box.top() }, { 0, 1 }, box.height(), frame),
            shareOf(picture, { box.right() + 1, box.top() }, { 0, 1 }, box.height(), frame) });
    if (edges < 0.9)
        return std::nullopt;
    const int edge = std::max(left, right);
    return BarCandidate { box.adjusted(-left, -edge, right, edge), frame, inner.score };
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

    // The interior of a hollow bar is a bar too: the outline around it is the one.
    std::vector<BarCandidate> outermost;
    for (const auto& candidate : found)
        outermost.push_back(outlineAround(picture, candidate).value_or(candidate));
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
