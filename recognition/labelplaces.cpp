#include "recognition/labelplaces.h"

#include "recognition/colourdistance.h"

#include <algorithm>
#include <cstdlib>

namespace mensorix {

namespace {

// Antialiased letters keep their strokes within it of the bar's colour.
constexpr int inkTolerance = 96;
constexpr int letterHeightForReading = 40;
constexpr std::size_t placesToRead = 4;

struct Mark {
    QRect box;
    int label;
};

// Marks of connected ink pixels in the window, numbered from 1 in `labels`.
std::vector<Mark> marksIn(
    const QImage& picture, const QRect& window, QRgb ink, int tolerance, std::vector<int>& labels)
{
    const int w = window.width();
    const int h = window.height();
    labels.assign(std::size_t(w) * h, 0);
    std::vector<char> isInk(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(window.top() + y));
        for (int x = 0; x < w; ++x)
            isInk[std::size_t(y) * w + x]
                = channelDistance(line[window.left() + x], ink) <= tolerance;
    }
    std::vector<Mark> marks;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (!isInk[start] || labels[start])
            continue;
        const int label = int(marks.size()) + 1;
        QRect box(start % w, start / w, 1, 1);
        labels[start] = label;
        stack.assign(1, start);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % w;
            const int y = at / w;
            box = box.united(QRect(x, y, 1, 1));
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    const int next = ny * w + nx;
                    if (isInk[next] && !labels[next]) {
                        labels[next] = label;
                        stack.push_back(next);
                    }
                }
        }
        marks.push_back({ box.translated(window.topLeft()), label });
    }
    return marks;
}

} // namespace

int paleInkTolerance(const QImage& picture, const BarCandidate& bar)
{
    std::vector<int> distances;
    for (int y : { bar.box.top() - 3, bar.box.bottom() + 3 }) {
        if (y < 0 || y >= picture.height())
            continue;
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = bar.box.left(); x <= bar.box.right(); ++x)
            distances.push_back(channelDistance(line[x], bar.colour));
    }
    if (distances.empty())
        return inkTolerance;
    const auto middle = distances.begin() + distances.size() / 2;
    std::nth_element(distances.begin(), middle, distances.end());
    return std::max(inkTolerance, *middle * 3 / 5);
}

namespace {

struct TextLine {
    QRect box;
    std::vector<int> labels;
    std::vector<QRect> boxes;
};

// Small marks that are no point or comma: a point sits on the line where the
// letters stand, a speck of the picture anywhere. Left in, they are read as
// letters.
void dropSpecks(TextLine& line)
{
    std::vector<int> heights;
    for (const QRect& box : line.boxes)
        heights.push_back(box.height());
    if (heights.size() < 3)
        return;
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    const int letter = heights[heights.size() / 2];
    std::vector<int> bottoms;
    for (const QRect& box : line.boxes)
        if (box.height() * 5 >= letter * 3)
            bottoms.push_back(box.bottom());
    if (bottoms.empty())
        return;
    std::nth_element(bottoms.begin(), bottoms.begin() + bottoms.size() / 2, bottoms.end());
    const int baseline = bottoms[bottoms.size() / 2];
    TextLine kept { {}, {}, {} };
    for (std::size_t i = 0; i < line.boxes.size(); ++i) {
        const QRect& box = line.boxes[i];
        const bool speck = box.height() * 5 < letter * 2
            && std::abs(box.bottom() - baseline) > std::max(1, letter / 6);
        if (speck)
            continue;
        kept.box = kept.box.isNull() ? box : kept.box.united(box);
        kept.labels.push_back(line.labels[i]);
        kept.boxes.push_back(box);
    }
    line = std::move(kept);
}

// Marks side by side at one height, close enough to be letters of one line.
std::vector<TextLine> linesOf(std::vector<Mark> marks)
{
    std::sort(marks.begin(), marks.end(),
        [](const Mark& a, const Mark& b) { return a.box.left() < b.box.left(); });
    std::vector<TextLine> lines;
    for (const auto& mark : marks) {
        auto line = std::find_if(lines.begin(), lines.end(), [&](const TextLine& l) {
            const int overlap = std::min(l.box.bottom(), mark.box.bottom())
                - std::max(l.box.top(), mark.box.top()) + 1;
            const int gap = mark.box.left() - l.box.right();
            const int line = l.box.height();
            const int letter = mark.box.height();
            // Letters of one line are of about one height; a point or a comma
            // is smaller but stands within the line.
            const bool alike = letter * 5 <= line * 8 + 10 && line * 5 <= letter * 8 + 10;
            const bool small = letter * 5 < line * 3 && mark.box.top() >= l.box.top()
                && mark.box.bottom() <= l.box.bottom() + line / 4;
            return overlap * 2 >= std::min(line, letter) && gap <= std::max(line, letter) * 6 / 5
                && (alike || small);
        });
        if (line == lines.end()) {
            lines.push_back({ mark.box, { mark.label }, { mark.box } });
        } else {
            line->box = line->box.united(mark.box);
            line->labels.push_back(mark.label);
            line->boxes.push_back(mark.box);
        }
    }
    for (TextLine& line : lines)
        dropSpecks(line);
    return lines;
}

// Whether a mark surrounds background that does not reach its box's border,
// as the bowl of a p does: a thirtieth of its box at least.
bool enclosesBackground(
    const QRect& window, const std::vector<int>& labels, const QRect& box, int label)
{
    const int w = box.width();
    const int h = box.height();
    auto outside = [&](int x, int y) {
        return labels[std::size_t(box.top() + y - window.top()) * window.width()
                   + (box.left() + x - window.left())]
            != label;
    };
    std::vector<char> reached(std::size_t(w) * h);
    std::vector<int> stack;
    for (int x = 0; x < w; ++x)
        for (int y : { 0, h - 1 })
            stack.push_back(y * w + x);
    for (int y = 0; y < h; ++y)
        for (int x : { 0, w - 1 })
            stack.push_back(y * w + x);
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const int x = at % w;
        const int y = at / w;
        if (reached[at] || !outside(x, y))
            continue;
        reached[at] = 1;
        for (auto [dx, dy] : { std::pair { 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } }) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < w && ny < h)
                stack.push_back(ny * w + nx);
        }
    }
    // A bowl, not a pore that the noise of a JPEG leaves in a stroke.
    int enclosed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            enclosed += outside(x, y) && !reached[std::size_t(y) * w + x];
    return enclosed >= std::max(3, w * h / 30);
}

// The first letter of the unit that hangs below the line on which the others
// stand. It is no digit: a label begins with one, and µ and p are as tall as
// the small letters, below the digits' tops. A digit that runs into a dark
// part of the picture hangs as well, but stands first or reaches their tops.
LabelShape shapeOf(const QRect& window, const std::vector<int>& labels, const TextLine& line)
{
    std::vector<int> bottoms;
    for (const QRect& box : line.boxes)
        if (box.height() * 2 >= line.box.height())
            bottoms.push_back(box.bottom());
    if (bottoms.size() < 2)
        return {};
    std::nth_element(bottoms.begin(), bottoms.begin() + bottoms.size() / 2, bottoms.end());
    const int baseline = bottoms[bottoms.size() / 2];
    const int hang = std::max(2, line.box.height() / 8);
    std::vector<int> tops;
    for (std::size_t i = 0; i < line.boxes.size(); ++i) {
        const QRect& box = line.boxes[i];
        const bool tall = box.height() * 2 >= line.box.height();
        if (tall && box.bottom() >= baseline + hang && !tops.empty()) {
            std::nth_element(tops.begin(), tops.begin() + tops.size() / 2, tops.end());
            const int digitTop = tops[tops.size() / 2];
            if (box.top() >= digitTop + std::max(1, (baseline - digitTop) / 8))
                return { true, enclosesBackground(window, labels, box, line.labels[i]) };
        }
        if (tall)
            tops.push_back(box.top());
    }
    return {};
}

double lastLettersWidthRatio(const TextLine& line)
{
    std::vector<QRect> letters;
    for (const QRect& box : line.boxes)
        if (box.height() * 2 >= line.box.height())
            letters.push_back(box);
    if (letters.size() < 3)
        return 0;
    return double(letters[letters.size() - 2].width()) / letters.back().width();
}

// Whether the line's first mark, a digit, hangs below the line or is wider
// than high: it has run into a part of the picture in the ink's colour, which
// the recogniser may read as a smudge and leave out ("2 µm" of "0.2 µm").
bool runsIntoPicture(const TextLine& line)
{
    std::vector<int> bottoms;
    for (std::size_t i = 1; i < line.boxes.size(); ++i)
        if (line.boxes[i].height() * 2 >= line.box.height())
            bottoms.push_back(line.boxes[i].bottom());
    if (bottoms.size() < 2)
        return false;
    std::nth_element(bottoms.begin(), bottoms.begin() + bottoms.size() / 2, bottoms.end());
    const int baseline = bottoms[bottoms.size() / 2];
    const QRect& first = line.boxes.front();
    return first.bottom() >= baseline + std::max(2, line.box.height() / 8)
        || (first.width() > first.height() && first.height() * 2 >= line.box.height());
}

QImage readable(const QImage& picture, const QRect& window, const std::vector<int>& labels,
    const TextLine& line, QRgb ink)
{
    const int margin = std::max(4, line.box.height() / 3);
    const QRect crop = line.box.adjusted(-margin, -margin, margin, margin);
    // Each pixel's distance from the ink, 255 where it is left out.
    std::vector<int> distances(std::size_t(crop.width()) * crop.height(), -1);
    std::vector<int> seen;
    for (int y = 0; y < crop.height(); ++y) {
        const int py = crop.top() + y;
        if (py < window.top() || py > window.bottom())
            continue;
        const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(py));
        for (int x = 0; x < crop.width(); ++x) {
            const int px = crop.left() + x;
            if (px < window.left() || px > window.right())
                continue;
            // Only the line's own letters and what borders them: neither the
            // bar nor the picture behind is read.
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx) {
                    const int lx = px - window.left() + dx;
                    const int ly = py - window.top() + dy;
                    if (lx < 0 || ly < 0 || lx >= window.width() || ly >= window.height())
                        continue;
                    const int label = labels[std::size_t(ly) * window.width() + lx];
                    near = label
                        && std::find(line.labels.begin(), line.labels.end(), label)
                            != line.labels.end();
                }
            if (!near)
                continue;
            const int distance = channelDistance(source[px], ink);
            distances[std::size_t(y) * crop.width() + x] = distance;
            seen.push_back(distance);
        }
    }
    // The background is as far from the ink as most pixels around the letters:
    // a faint stroke halfway between is grey, not white.
    int background = 160;
    if (!seen.empty()) {
        const auto at = seen.begin() + seen.size() * 3 / 4;
        std::nth_element(seen.begin(), at, seen.end());
        background = std::max(*at, inkTolerance);
    }
    QImage gray(crop.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < crop.height(); ++y) {
        uchar* target = gray.scanLine(y);
        for (int x = 0; x < crop.width(); ++x) {
            const int distance = distances[std::size_t(y) * crop.width() + x];
            target[x] = distance < 0 ? 255 : uchar(std::min(255, distance * 255 / background));
        }
    }
    const double grow = double(letterHeightForReading) / line.box.height();
    if (grow > 1.25 || grow < 0.5)
        return gray.scaledToHeight(int(crop.height() * grow + 0.5), Qt::SmoothTransformation);
    return gray;
}

} // namespace

std::vector<LabelPlace> labelPlaces(const QImage& picture, const BarCandidate& bar, Ink ink)
{
    const int length = bar.box.width();
    // A label may be taller than a short bar is long, and reach far beside it.
    const int tallest = std::clamp(length, 24, 240);
    const int reach = length + 3 * tallest;
    const QRect window
        = bar.box.adjusted(-reach, -2 * tallest, reach, 2 * tallest).intersected(picture.rect());
    std::vector<int> labels;
    const int tolerance = ink == Ink::Pale ? paleInkTolerance(picture, bar) : inkTolerance;
    std::vector<Mark> marks = marksIn(picture, window, bar.colour, tolerance, labels);
    // The bar and the ticks joined to it are one mark, which is no letter; nor
    // is a mark larger than letters, where the picture has the ink's colour.
    std::vector<QRect> blots;
    std::erase_if(marks, [&](const Mark& mark) {
        if (mark.box.intersects(bar.box))
            return true;
        if (mark.box.height() <= tallest && mark.box.width() <= 2 * length)
            return false;
        blots.push_back(mark.box);
        return true;
    });
    std::vector<std::pair<double, TextLine>> near;
    for (TextLine& line : linesOf(std::move(marks))) {
        const QRect& box = line.box;
        if (box.height() < 5 || line.labels.size() < 2)
            continue;
        // A line that runs into such a mark may have lost letters to it: a
        // label read from the rest could be wrong ("5 m" of "5 mm").
        const QRect besides = box.adjusted(-box.height(), 0, box.height(), 0);
        if (std::any_of(blots.begin(), blots.end(),
                [&](const QRect& blot) { return blot.intersects(besides); }))
            continue;
        const QPoint offset = box.center() - bar.box.center();
        double distance = -1;
        const bool besideColumns = box.right() >= bar.box.left() - length / 2
            && box.left() <= bar.box.right() + length / 2;
        const bool besideRows = box.bottom() >= bar.box.top() - box.height()
            && box.top() <= bar.box.bottom() + box.height();
        if (box.bottom() < bar.box.top() && besideColumns)
            distance = bar.box.top() - box.bottom() + std::abs(offset.x()) / 2.0;
        else if (box.top() > bar.box.bottom() && besideColumns)
            distance = box.top() - bar.box.bottom() + std::abs(offset.x()) / 2.0;
        else if (box.right() < bar.box.left() && besideRows)
            distance = bar.box.left() - box.right() + std::abs(offset.y()) / 2.0;
        else if (box.left() > bar.box.right() && besideRows)
            distance = box.left() - bar.box.right() + std::abs(offset.y()) / 2.0;
        if (distance < 0 || distance > 2 * tallest)
            continue;
        near.emplace_back(distance, std::move(line));
    }
    std::sort(
        near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<LabelPlace> places;
    for (const auto& nearLine : near) {
        if (places.size() == placesToRead)
            break;
        const double distance = nearLine.first;
        const TextLine& line = nearLine.second;
        LabelShape shape = shapeOf(window, labels, line);
        shape.lastLettersWidthRatio = lastLettersWidthRatio(line);
        shape.lastLetterAspect = double(line.boxes.back().width()) / line.boxes.back().height();
        shape.tallMarks = int(std::count_if(line.boxes.begin(), line.boxes.end(),
            [&](const QRect& box) { return box.height() * 2 >= line.box.height(); }));
        places.push_back({ line.box, distance, readable(picture, window, labels, line, bar.colour),
            shape, runsIntoPicture(line) ? int(line.boxes.size()) : 0 });
    }
    return places;
}

} // namespace mensorix
