#include "fuzzsupport.h"

#include "app/imagefile.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace mensorix::fuzz {

void initialise()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = { name, nullptr };
    new QGuiApplication(argc, argv); // kept to the end of the process
    setImageMemoryLimit(qint64(32) * 1024 * 1024);
}

QByteArray bytesOf(const uint8_t* data, size_t size)
{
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
