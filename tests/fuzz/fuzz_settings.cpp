// Any bytes as the settings file at start-up: start-up always finishes, and the
// settings it produces survive shutdown and the next start-up unchanged and
// without a complaint.
#include "app/programfiles.h"
#include "app/textfile.h"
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
    QFile::remove(files.path(kScaleFileName));
    QFile file(files.path(kSettingsFileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        fuzz::fail("cannot write the input file");
    file.close();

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
