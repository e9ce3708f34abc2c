#include "bench/benchsupport.h"

#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace mensorix::bench {

QImage syntheticPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 2463534242u;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int noise = int(state & 31) - 16;
            const int r = x * 255 / width + noise;
            const int g = y * 255 / height + noise;
            const int b = ((x + y) / 7) % 256 - noise;
            row[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return image;
}

double djpegToBmpSeconds(const QString& input, const QString& output)
{
    static const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    if (djpeg.isEmpty())
        return -1;
    const QByteArray program = QFile::encodeName(djpeg);
    const QByteArray out = QFile::encodeName(output);
    const QByteArray in = QFile::encodeName(input);
    char* argv[] = { const_cast<char*>(program.constData()), const_cast<char*>("-bmp"),
        const_cast<char*>("-outfile"), const_cast<char*>(out.constData()),
        const_cast<char*>(in.constData()), nullptr };
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0
        || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return secondsSince(start);
}

} // namespace mensorix::bench
