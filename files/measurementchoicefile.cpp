#include "files/measurementchoicefile.h"

#include "files/regularfile.h"
#include "files/textfile.h"
#include "model/errors.h"

#include <QFile>

namespace mensorix {

namespace {

// A few hundred bytes; anything much larger is no file of this program's.
constexpr qint64 kLargestFile = 64 * 1024;

} // namespace

QByteArray measurementChoiceText(const MeasurementChoice& choice)
{
    QByteArray text;
    for (int g = 0; g < kMeasurementGroupCount; ++g) {
        const auto group = MeasurementGroup(g);
        text += QByteArray(measurementGroupKey(group)) + '='
            + (choice.chosen(group) ? "ja" : "nein") + "\r\n";
    }
    return text;
}

MeasurementChoice measurementChoiceFromText(const QByteArray& text)
{
    MeasurementChoice choice;
    std::array<bool, kMeasurementGroupCount> seen {};
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            return {};
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray word = line.mid(equals + 1).trimmed();
        if (word != "ja" && word != "nein")
            return {};
        int group = 0;
        while (
            group < kMeasurementGroupCount && key != measurementGroupKey(MeasurementGroup(group)))
            ++group;
        if (group == kMeasurementGroupCount || seen[std::size_t(group)])
            return {};
        seen[std::size_t(group)] = true;
        choice.set(MeasurementGroup(group), word == "ja");
    }
    for (const bool named : seen)
        if (!named)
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
