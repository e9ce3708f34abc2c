// Any bytes as a PNG or a TIFF through the program's opening of pictures: Qt's
// readers and the stretch of 16-bit pictures give a picture in RGB32, or the
// opening error naming the file; nothing else. A TIFF byte order mark makes
// the input a .tif, anything else a .png.
#include "files/imagefile.h"
#include "fuzzsupport.h"

#include <QDir>
#include <cstring>

using namespace mensorix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const bool tiff
        = size >= 2 && (std::memcmp(data, "II", 2) == 0 || std::memcmp(data, "MM", 2) == 0);
    const QString path
        = QDir(fuzz::scratchFolder().path())
              .filePath(tiff ? QStringLiteral("fuzz.tif") : QStringLiteral("fuzz.png"));
    fuzz::writeInputFile(path, data, size);
    fuzz::checkOpening([&] { return readImageFile(path); }, QDir::toNativeSeparators(path));
    return 0;
}
