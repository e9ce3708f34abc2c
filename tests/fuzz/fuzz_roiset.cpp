// Any bytes as an ImageJ ROI set (a ZIP of .roi files, or one .roi file): read,
// or refused with one file error naming the file. What reads is placed on a
// picture's table and every group recomputes without an error.
#include "fuzzsupport.h"
#include "interchangefuzz.h"
#include "output/interchange.h"

#include <QDir>

using namespace mensorix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = QDir(fuzz::scratchFolder().path()).filePath(QStringLiteral("RoiSet.zip"));
    fuzz::writeInputFile(path, data, size);
    fuzz::checkImport(path, [&] { return readRoiSet(path); });
    return 0;
}
