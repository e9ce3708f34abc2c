// Any bytes as the file of the size the measured image was last saved in:
// reading gives one of the two sizes, the original only for its word, and
// what is written back reads back the same.
#include "files/savedsize.h"
#include "fuzzsupport.h"
#include "model/errors.h"

using namespace mensorix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::scratchFolder().filePath(kSavedSizeFileName);
    fuzz::writeInputFile(path, data, size);
    const SavedSize read = readSavedSize(path);
    const bool original = fuzz::bytesOf(data, size).trimmed() == "Originalgroesse";
    if ((read == SavedSize::Original) != original)
        fuzz::fail("the original size is read from another text");
    try {
        writeSavedSize(path, read);
    } catch (const FileError& error) {
        fuzz::fail("the size cannot be written", error.message());
    }
    if (readSavedSize(path) != read)
        fuzz::fail("the size changed on the round trip");
    return 0;
}
