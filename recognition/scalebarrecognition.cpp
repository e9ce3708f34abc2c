#include "recognition/scalebarrecognition.h"

#include "recognition/labelplaces.h"
#include "recognition/textrecogniser.h"

#include <QRegularExpression>
#include <algorithm>

namespace mensorix {

namespace {

// Bars beyond these are seldom the scale bar, and each costs recognitions.
constexpr std::size_t candidatesToRead = 8;

// Reads the line once analysed and once raw, keeping the round values.
void addReadings(const LabelPlace& place, const QImage& image, std::vector<ScaleLabel>& readings)
{
    for (const LineReading way : { LineReading::Analysed, LineReading::Raw }) {
        const QString text = recogniseLine(image, way);
        if (place.marksToRead > 0
            && QString(text).remove(QRegularExpression(QStringLiteral("\\s"))).size()
                != place.marksToRead)
            continue;
        if (auto label = parseScaleLabel(text, place.shape))
            if (isRoundScaleValue(label->value))
                readings.push_back(*label);
    }
}

QImage sizedTo(const QImage& image, int percent)
{
    return percent == 100
        ? image
        : image.scaledToHeight(image.height() * percent / 100, Qt::SmoothTransformation);
}

// What most readings agree on: at least three, more than on any other.
std::optional<ScaleLabel> agreed(const std::vector<ScaleLabel>& readings)
{
    std::vector<std::pair<ScaleLabel, int>> labels;
    for (const ScaleLabel& reading : readings) {
        auto same = std::find_if(labels.begin(), labels.end(), [&](const auto& l) {
            return l.first.value == reading.value && l.first.unit == reading.unit;
        });
        if (same == labels.end())
            labels.emplace_back(reading, 1);
        else
            ++same->second;
    }
    std::sort(labels.begin(), labels.end(),
        [](const auto& a, const auto& b) { return a.second > b.second; });
    if (labels.empty() || labels[0].second < 3
        || (labels.size() > 1 && labels[1].second == labels[0].second))
        return std::nullopt;
    return labels[0].first;
}

// The recogniser errs at one size of the letters and not at another, and in
// one way of reading a line and not in the other: the label is what most of
// six readings agree on. Where they do not but one reads as a label, the
// line is read larger as well, as thin or bold small letters read better
// there, and all readings vote.
std::optional<ScaleLabel> readLabel(const LabelPlace& place)
{
    std::vector<ScaleLabel> readings;
    for (const int percent : { 100, 70, 130 }) {
        addReadings(place, sizedTo(place.forReading, percent), readings);
        // Four alike of four decide the vote whatever the last two say.
        if (readings.size() == 4 && percent == 70
            && std::all_of(readings.begin(), readings.end(), [&](const ScaleLabel& r) {
                   return r.value == readings.front().value && r.unit == readings.front().unit;
               }))
            return readings.front();
    }
    if (auto label = agreed(readings))
        return label;
    // Marks of the picture seldom read as a number with a unit even once.
    if (readings.empty())
        return std::nullopt;
    for (const int percent : { 160, 200, 250 })
        addReadings(place, sizedTo(place.forReading, percent), readings);
    return agreed(readings);
}

} // namespace

std::optional<FoundScaleBar> findScaleBar(const QImage& source)
{
    const QImage picture
        = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
        ? source
        : source.convertToFormat(QImage::Format_RGB32);
    const std::vector<BarCandidate> candidates = findBarCandidates(picture);
    if (candidates.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < candidates.size() && i < candidatesToRead; ++i) {
        for (const Ink ink : { Ink::Close, Ink::Pale })
            for (const LabelPlace& place : labelPlaces(picture, candidates[i], ink))
                if (auto label = readLabel(place))
                    return FoundScaleBar { candidates[i], label };
    }
    return FoundScaleBar { candidates.front(), std::nullopt };
}

} // namespace mensorix
