#include "recognition/scalebarrecognition.h"

#include "recognition/labelplaces.h"
#include "recognition/textrecogniser.h"

#include <QRegularExpression>
#include <algorithm>

namespace mensorix {

namespace {

// Bars beyond these are seldom the scale bar, and each costs recognitions.
constexpr std::size_t candidatesToRead = 8;

// The recogniser errs at one size of the letters and not at another, and in
// one way of reading a line and not in the other: the label is what at least
// half of the six readings agree on, more often than on any other.
std::optional<ScaleLabel> readLabel(const LabelPlace& place)
{
    std::vector<ScaleLabel> readings;
    for (const int percent : { 70, 100, 130 }) {
        const QImage sized = percent == 100
            ? place.forReading
            : place.forReading.scaledToHeight(
                place.forReading.height() * percent / 100, Qt::SmoothTransformation);
        for (const LineReading way : { LineReading::Analysed, LineReading::Raw }) {
            const QString text = recogniseLine(sized, way);
            if (place.marksToRead > 0
                && QString(text).remove(QRegularExpression(QStringLiteral("\\s"))).size()
                    != place.marksToRead)
                continue;
            if (auto label = parseScaleLabel(text, place.shape))
                if (isRoundScaleValue(label->value))
                    readings.push_back(*label);
        }
    }
    auto votes = [&](const ScaleLabel& reading) {
        return std::count_if(readings.begin(), readings.end(), [&](const ScaleLabel& other) {
            return other.value == reading.value && other.unit == reading.unit;
        });
    };
    std::optional<ScaleLabel> best;
    long bestVotes = 2;
    bool tied = false;
    for (const ScaleLabel& reading : readings) {
        const long v = votes(reading);
        if (best && reading.value == best->value && reading.unit == best->unit)
            continue;
        if (v > bestVotes) {
            best = reading;
            bestVotes = v;
            tied = false;
        } else if (v == bestVotes && best) {
            tied = true;
        }
    }
    if (tied)
        return std::nullopt;
    return best;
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
