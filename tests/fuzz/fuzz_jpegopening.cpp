// Any bytes as a JPEG opened as the window opens it: decoded with its rows
// told as they come and tmp.bmp written from them on a thread of its own.
// Either the opening error names the file and the session keeps its picture,
// or the session holds an RGB32 picture and tmp.bmp holds its very pixels.
#include "files/imagefile.h"
#include "fuzzsupport.h"
#include "model/errors.h"
#include "model/numbertext.h"
#include "session/imageopening.h"
#include "session/session.h"

#include <QFile>

using namespace mensorix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString folder = fuzz::scratchFolder().path();
    const QString path = fuzz::scratchFolder().filePath(QStringLiteral("bild.jpg"));
    fuzz::writeInputFile(path, data, size);
    Session session(folder, NumberTexts(QLatin1Char(',')));
    const QString copy = session.files.tempImagePath();
    QFile::remove(copy);
    try {
        openImageFile(session, path);
    } catch (const FileError& error) {
        if (!error.message().contains(path))
            fuzz::fail("message does not name the file", error.message());
        if (!session.source().isNull())
            fuzz::fail("a failed opening changed the picture");
        if (QFile::exists(copy))
            fuzz::fail("a failed opening left tmp.bmp");
        return 0;
    }
    const QImage& picture = session.source();
    if (picture.isNull() || picture.format() != QImage::Format_RGB32)
        fuzz::fail("decoded picture is not RGB32");
    QImage written;
    try {
        written = readImageFile(copy);
    } catch (const FileError& error) {
        fuzz::fail("tmp.bmp does not read back", error.message());
    }
    if (written != picture)
        fuzz::fail("tmp.bmp holds other pixels than the opened picture");
    return 0;
}
