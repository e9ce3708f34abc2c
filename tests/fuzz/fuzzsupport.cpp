/*
 * Prepares the process once before the first input, then gives the targets their files, bytes and
 * checks. A broken rule ends in fail, which aborts, so the checks need no return value. An
 * exception other than FileError passes through checkOpening and ends the run as well.
 */
#include "fuzzsupport.h"

#include "files/imagefile.h"
#include "model/errors.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace mensorix::fuzz {

namespace {

void initialise()
{
    // Must come before the application object, which picks its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication refers to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = { name, nullptr };
    new QGuiApplication(argc, argv); // kept to the end of the process
    setImageMemoryLimit(qint64(32) * 1024 * 1024);
}

} // namespace

void checkOpening(const std::function<QImage()>& open, const QString& name)
{
    try {
        const QImage image = open();
        if (image.isNull() || image.format() != QImage::Format_RGB32)
            fail("decoded picture is not RGB32");
    } catch (const FileError& error) {
        if (!error.message().contains(name))
            fail("message does not name the file", error.message());
    }
}

void writeInputFile(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        fail("cannot write the input file", path);
}

QByteArray bytesOf(const uint8_t* data, size_t size)
{
    // Copies the bytes by length, so NULs inside survive.
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

const QTemporaryDir& scratchFolder()
{
    static const QTemporaryDir folder;
    return folder;
}

void fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "invariant broken: %s %s\n", what, qPrintable(detail));
    std::abort();
}

} // namespace mensorix::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    mensorix::fuzz::initialise();
    return 0;
}
