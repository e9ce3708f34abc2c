// Any bytes through the BMP path of opening a picture: a picture in RGB32, or the
// opening error naming the file; nothing else.
#include "files/imagefile.h"
#include "fuzzsupport.h"

using namespace mensorix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString name = QStringLiteral("fuzz.bmp");
    fuzz::checkOpening([&] { return readBmpData(fuzz::bytesOf(data, size), name); }, name);
    return 0;
}
