// Any bytes through the JPEG path of opening a picture: a picture of the stated
// size in RGB32, or the opening error; nothing else.
#include "app/jpegcodec.h"
#include "fuzzsupport.h"
#include "model/errors.h"

#include <QImage>

using namespace mensorix;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const QImage image = decodeJpegData(data, size, QStringLiteral("fuzz.jpg"));
        if (image.isNull() || image.format() != QImage::Format_RGB32)
            fuzz::fail("decoded picture is not RGB32");
    } catch (const FileError& error) {
        if (!error.message().contains(u"fuzz.jpg"))
            fuzz::fail("message does not name the file", error.message());
    }
    return 0;
}
