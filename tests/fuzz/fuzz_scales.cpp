// Any bytes as the scale file: the library reads its lines, lists, finds and
// deletes entries, and writes back exactly the lines it read.
#include "files/programfiles.h"
#include "files/textfile.h"
#include "fuzzsupport.h"
#include "model/scalelibrary.h"

#include <QFile>
#include <algorithm>

using namespace mensorix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ProgramFiles files(fuzz::scratchFolder().path());
    // The scratch folder outlives a single input, so a settings file left there could add its own
    // messages to the count checked below. The scale file needs no removal, as the next line
    // overwrites it.
    QFile::remove(files.path(kSettingsFileName));
    fuzz::writeInputFile(files.path(kScaleFileName), data, size);

    // Only a NUL before the end stops the reading; then the file must stay as it is.
    const ProgramFiles::StartupState state = files.load();
    // True when a byte other than NUL follows the first NUL: "a", NUL, "b" is cut, while "a", NUL,
    // NUL is not, since zeros at the end hide no text. Empty input is not cut either.
    const bool cut = data && std::find(data, data + size, 0) != data + size
        && std::any_of(
            std::find(data, data + size, 0), data + size, [](uint8_t b) { return b != 0; });
    if (state.writeScaleFileBack == cut || state.messages.size() != (cut ? 1 : 0))
        fuzz::fail(
            "the message and the write-back do not match the NUL", state.messages.join(u'\n'));

    ScaleLibrary library;
    library.setLines(state.scaleLines);
    const QStringList names = library.names();
    const QStringList entries = ScaleLibrary::sortedListEntries(names);
    if (entries.size() != names.size() + 1 || !entries.contains(kNewReferenceEntry))
        fuzz::fail("list entries are not the names and the new-reference entry");
    for (const QString& name : names) {
        if (!library.findLast(name))
            fuzz::fail("a listed name is not found", name);
    }

    const QByteArray original = fuzz::bytesOf(data, size);
    // The lines go through the library, not straight from the start-up state, so a line it dropped
    // or changed would show in the file. For a cut file the flag is false and the save must leave
    // the file alone.
    const QStringList problems = files.save(Settings {}, library.lines(), state.writeScaleFileBack);
    if (!problems.isEmpty())
        fuzz::fail("shutdown failed", problems.join(u'\n'));
    QFile written(files.path(kScaleFileName));
    if (!written.open(QIODevice::ReadOnly))
        fuzz::fail("the scale file is gone");
    if (cut ? written.readAll() != original
            : readTextFile(files.path(kScaleFileName)) != state.scaleLines)
        fuzz::fail("the scale file changed on the round trip");

    // Comes after the file comparison because it changes the library's lines.
    if (!names.isEmpty()) {
        const qsizetype before = library.lines().size();
        if (!library.removeFirst(names.front()) || library.lines().size() >= before)
            fuzz::fail("deleting a listed name removed nothing", names.front());
    }
    return 0;
}
