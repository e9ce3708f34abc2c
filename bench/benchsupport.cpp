#include "bench/benchsupport.h"

#include "model/measurementkind.h"
#include "session/session.h"

#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program; posix_spawn needs it to hand the child the same
// environment.
extern char** environ;

namespace mensorix::bench {

QImage syntheticPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Start value of a xorshift generator. It must not be 0, because shifting and xoring 0 gives 0
    // forever and the noise would be constant.
    quint32 state = 2463534242u;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // The low five bits give 0 to 31, so the noise runs from -16 to 15. At the left edge
            // red can thus reach -16, and near the right edge of a 6000 pixel row 254 + 15 = 269,
            // which is why the channels are clamped.
            const int noise = int(state & 31) - 16;
            const int r = x * 255 / width + noise;
            const int g = y * 255 / height + noise;
            // Diagonal bands 7 pixels wide that jump from 255 back to 0 every 1792 pixels, giving
            // hard edges besides the smooth gradients.
            const int b = ((x + y) / 7) % 256 - noise;
            row[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return image;
}

QImage pictureWithDisc(int width, int height)
{
    QImage picture = syntheticPicture(width, height).convertToFormat(QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(width / 2, height / 2), 25, 25);
    return picture;
}

// Returns the wall time of one djpeg run, including process start and exit, or -1 when djpeg is
// not found, cannot be started or does not exit with 0.
double djpegToBmpSeconds(const QString& input, const QString& output)
{
    // Searched once per process, and an empty result is kept as well.
    static const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    if (djpeg.isEmpty())
        return -1;
    // The encoded names need variables of their own, since argv only points into them and they
    // must live until the child has been started.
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

qint64 minorPageFaults(bool children)
{
    rusage usage {};
    if (getrusage(children ? RUSAGE_CHILDREN : RUSAGE_SELF, &usage) != 0)
        return -1;
    return qint64(usage.ru_minflt);
}

// Reads a number from a line such as "VmHWM:  1234 kB", giving 1234. The field has to include its
// colon, otherwise the number is not parsed and the result is 0; an absent field gives -1.
qint64 statusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

bool resetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 to this file makes Linux set the peak resident size back to the current one.
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

void addSegment(MeasurementTable& table, QPoint from, QPoint to)
{
    // Row 1 is the reference's, even while it is empty.
    if (table.rows() < MeasurementTable::MinimumRows + 1)
        table.setRows(MeasurementTable::MinimumRows + 1);
    const int open = table.rows() - 1;
    table.setRows(open + 2);
    const QStringList cells = { kindSeparateSegment, QString::number(from.x()),
        QString::number(from.y()), QString::number(to.x()), QString::number(to.y()) };
    for (int column = 0; column < cells.size(); ++column)
        table.setCell(column, open, cells[column]);
}

void fillThousandMeasurements(Session& session)
{
    MeasurementTable& table = session.table;
    const int width = session.source().width();
    const double scale = width / 6000.0;
    const auto coordinate
        = [scale](int value) { return QString::number(int(std::lround(value * scale))); };
    session.setReferenceWidth(width);
    session.setUnit(QStringLiteral("µm"));
    const QStringList reference
        = { kindReference, "0", "0", QString::number(width), "0", QString::number(width), "600" };
    for (int column = 0; column < reference.size(); ++column)
        table.setCell(column, 1, reference[column]);

    QRandomGenerator random(7);
    int centreX = 0, centreY = 0;
    auto point = [&] {
        return std::pair(coordinate(std::clamp(centreX + random.bounded(-200, 200), 0, 5999)),
            coordinate(std::clamp(centreY + random.bounded(-200, 200), 0, 3999)));
    };
    const QString kinds[] = { kindSeparateSegment, kindArrow, kindAngle, kindPolygonArea,
        kindConnectedSegments, kindRoundArea, kindText, kindCountPoint };
    QList<QStringList> rows;
    for (int measurement = 0; measurement < 1000; ++measurement) {
        const QString kind = kinds[measurement % std::size(kinds)];
        centreX = random.bounded(6000);
        centreY = random.bounded(4000);
        const int rowCount = kind == kindAngle ? 2
            : kind == kindPolygonArea          ? 5
            : kind == kindConnectedSegments    ? 3
            : kind == kindRoundArea            ? 30
                                               : 1;
        auto [x, y] = point();
        for (int i = 0; i < rowCount; ++i) {
            QStringList row(7);
            row[0] = i == 0 ? kind : QString();
            row[1] = x;
            row[2] = y;
            if (kind == kindText) {
                row[3] = QStringLiteral("Probe %1\nZeile 2").arg(measurement);
            } else if (kind == kindCountPoint) {
            } else if (kind != kindPolygonArea && kind != kindRoundArea) {
                std::tie(x, y) = point();
                row[3] = x;
                row[4] = y;
                if (kind == kindAngle && i == 1)
                    row[5] = QStringLiteral("123,45° ");
            } else {
                std::tie(x, y) = point();
            }
            rows.append(row);
        }
    }
    table.setRows(2 + rows.size() + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int column = 0; column < 7; ++column)
            table.setCell(column, r + 2, rows[r][column]);
}

} // namespace mensorix::bench
