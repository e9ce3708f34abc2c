// Any bytes as the file of the widths the scales were measured on: reading a
// width gives a width above 0 or none, and remembering one for a scale keeps
// every other scale's line and reads back as that width.
#include "files/scalewidths.h"
#include "files/textfile.h"
#include "fuzzsupport.h"
#include "model/errors.h"

#include <QFile>

using namespace mensorix;

namespace {

QStringList linesOf(const QString& path)
{
    return QString::fromUtf8(readFileBytes(path)).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::scratchFolder().filePath(kScaleWidthsFileName);
    fuzz::writeInputFile(path, data, size);
    // The scale of the first line that names one, and one of its own.
    const QStringList before = linesOf(path);
    std::vector<ScaleLibrary::Entry> entries { { "Lupe", "12", "mm" } };
    if (!before.isEmpty()) {
        const QStringList fields = before.first().split(u'\t');
        if (fields.size() == 4)
            entries.push_back({ fields[1], fields[2], fields[3] });
    }
    for (const ScaleLibrary::Entry& entry : entries) {
        const std::optional<int> width = storedScaleWidth(path, entry);
        if (width && *width <= 0)
            fuzz::fail("a stored width is not above 0");
    }
    const int width = 1 + int(size % 5000);
    const ScaleLibrary::Entry& entry = entries.back();
    try {
        rememberScaleWidth(path, entry, width);
    } catch (const FileError& error) {
        fuzz::fail("a width cannot be remembered", error.message());
    }
    if (storedScaleWidth(path, entry) != width)
        fuzz::fail("the remembered width does not read back");
    // Every line of another scale stays, in its order.
    const QString key = u'\t' + entry.name + u'\t' + entry.length + u'\t' + entry.unit;
    QStringList others;
    for (const QString& line : before)
        if (line.mid(line.indexOf(u'\t')) != key)
            others.append(line);
    QStringList after = linesOf(path);
    if (after.isEmpty() || after.takeLast() != QString::number(width) + key)
        fuzz::fail("the remembered width is not the last line");
    if (after != others)
        fuzz::fail("another scale's line changed", after.join(u'\n'));
    return 0;
}
