// Any bytes as the scale file: the library reads its lines, lists, finds and
// deletes entries, and writes back exactly the lines it read.
#include "app/programfiles.h"
#include "app/textfile.h"
#include "calibration/scalelibrary.h"
#include "fuzzsupport.h"

#include <QFile>

using namespace mensorix;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ProgramFiles files(fuzz::scratchFolder().path());
    QFile::remove(files.path(kSettingsFileName));
    QFile file(files.path(kScaleFileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        fuzz::fail("cannot write the input file");
    file.close();

    const ProgramFiles::StartupState state = files.load();
    if (!state.messages.isEmpty() || !state.writeScaleFileBack)
        fuzz::fail("a readable scale file gave a message", state.messages.join(u'\n'));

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

    const QStringList problems = files.save(Settings {}, library.lines(), true);
    if (!problems.isEmpty())
        fuzz::fail("shutdown failed", problems.join(u'\n'));
    if (readTextFile(files.path(kScaleFileName)) != state.scaleLines)
        fuzz::fail("the scale file changed on the round trip");

    if (!names.isEmpty()) {
        const qsizetype before = library.lines().size();
        if (!library.removeFirst(names.front()) || library.lines().size() >= before)
            fuzz::fail("deleting a listed name removed nothing", names.front());
    }
    return 0;
}
