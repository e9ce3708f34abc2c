#include "files/measurementchoicefile.h"

#include "files/keyvaluefile.h"
#include "files/regularfile.h"
#include "files/textfile.h"
#include "model/errors.h"

#include <QFile>
#include <algorithm>

namespace mensorix {

namespace {

// A few hundred bytes; anything much larger is no file of this program's.
constexpr qint64 kLargestFile = 64 * 1024;

} // namespace

QByteArray measurementChoiceText(const MeasurementChoice& choice)
{
    KeyValueLines lines;
    for (int g = 0; g < kMeasurementGroupCount; ++g) {
        const auto group = MeasurementGroup(g);
        lines.emplace_back(measurementGroupKey(group), choice.chosen(group) ? "ja" : "nein");
    }
    return keyValueText(lines, "\r\n");
}

MeasurementChoice measurementChoiceFromText(const QByteArray& text)
{
    MeasurementChoice choice;
    std::array<bool, kMeasurementGroupCount> seen {};
    QStringList refused;
    readKeyValueText(
        text,
        [&](const QByteArray& key, const QByteArray& word) {
            if (word != "ja" && word != "nein")
                return false;
            int group = 0;
            while (group < kMeasurementGroupCount
                && key != measurementGroupKey(MeasurementGroup(group)))
                ++group;
            if (group == kMeasurementGroupCount || seen[std::size_t(group)])
                return false;
            seen[std::size_t(group)] = true;
            choice.set(MeasurementGroup(group), word == "ja");
            return true;
        },
        &refused);
    if (!refused.isEmpty() || std::find(seen.begin(), seen.end(), false) != seen.end())
        return {};
    return choice;
}

MeasurementChoice readMeasurementChoice(const QString& path)
{
    const QFile file(path);
    // A folder or a pipe under the name is no file to read either.
    if (!file.exists() || !notRegularFileReason(path).isEmpty() || file.size() > kLargestFile)
        return {};
    try {
        return measurementChoiceFromText(readFileBytes(path));
    } catch (const FileError&) {
        return {};
    }
}

void writeMeasurementChoice(const QString& path, const MeasurementChoice& choice)
{
    writeFileBytes(path, measurementChoiceText(choice));
}

} // namespace mensorix
