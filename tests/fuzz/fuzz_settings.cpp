// Any bytes as the settings file at start-up: start-up always finishes, and the
// settings it produces survive shutdown and the next start-up unchanged and
// without a complaint.
#include "files/programfiles.h"
#include "files/textfile.h"
#include "fuzzsupport.h"

#include <QFile>

using namespace mensorix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ProgramFiles files(fuzz::scratchFolder().path());
    QFile::remove(files.path(kScaleFileName));
    fuzz::writeInputFile(files.path(kSettingsFileName), data, size);

    const ProgramFiles::StartupState first = files.load();
    if (!first.writeScaleFileBack)
        fuzz::fail("a missing scale file must be written at shutdown");
    const QStringList problems = files.save(first.settings, first.scaleLines, true);
    if (!problems.isEmpty())
        fuzz::fail("shutdown failed", problems.join(u'\n'));
    const ProgramFiles::StartupState second = files.load();
    if (!second.messages.isEmpty())
        fuzz::fail("written settings do not read back cleanly", second.messages.join(u'\n'));
    if (!(second.settings == first.settings))
        fuzz::fail("settings changed on the round trip");
    return 0;
}
