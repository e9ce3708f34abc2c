// Any bytes as the file that says whether opening takes a picture's own pixel
// size: reading is off only for its word, gives no problem for a regular
// file, and what is written back reads back the same.
#include "files/filecalibrationsetting.h"
#include "fuzzsupport.h"
#include "model/errors.h"

using namespace mensorix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::scratchFolder().filePath(kFileCalibrationSettingFileName);
    fuzz::writeInputFile(path, data, size);
    QStringList problems;
    const bool on = readFileCalibrationSetting(path, &problems);
    if (!problems.isEmpty())
        fuzz::fail("a regular file gives a problem", problems.join(u'\n'));
    if (on == (fuzz::bytesOf(data, size).trimmed() == "nicht uebernehmen"))
        fuzz::fail("the setting is off for another text, or on for the word for off");
    try {
        writeFileCalibrationSetting(path, on);
    } catch (const FileError& error) {
        fuzz::fail("the setting cannot be written", error.message());
    }
    if (readFileCalibrationSetting(path, &problems) != on || !problems.isEmpty())
        fuzz::fail("the setting changed on the round trip");
    return 0;
}
