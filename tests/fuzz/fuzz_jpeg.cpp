// Any bytes through the JPEG path of opening a picture: a picture of the stated
// size in RGB32, or the opening error; nothing else.
#include "files/jpegcodec.h"
#include "fuzzsupport.h"

using namespace mensorix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString name = QStringLiteral("fuzz.jpg");
    fuzz::checkOpening([&] { return decodeJpegData(data, size, name); }, name);
    return 0;
}
