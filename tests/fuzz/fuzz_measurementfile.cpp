// Any bytes as a measurement file: read, or refused with one file error naming
// the file and the line. What reads writes a file that reads back the same
// under a comma and under a point, with the same bytes whichever wrote it.
#include "files/measurementfile.h"
#include "fuzzsupport.h"
#include "model/errors.h"

#include <QDir>
#include <QFile>

using namespace mensorix;

namespace {

QByteArray bytesOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fuzz::fail("cannot read back", path);
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QDir folder(fuzz::scratchFolder().path());
    const QString path = folder.filePath(QStringLiteral("eingabe.mxm"));
    fuzz::writeInputFile(path, data, size);
    const NumberTexts comma(QLatin1Char(','));
    const NumberTexts point(QLatin1Char('.'));

    MeasurementFile read;
    try {
        read = readMeasurementFile(path, comma);
    } catch (const Error& error) {
        const QString expected
            = QStringLiteral("Die Messungsdatei \"%1\" kann nicht gelesen werden: Zeile ")
                  .arg(QDir::toNativeSeparators(path));
        if (!dynamic_cast<const FileError*>(&error) || !error.message().startsWith(expected))
            fuzz::fail("refusal does not name the file and the line", error.message());
        return 0;
    }

    // Our own files must read: an error here escapes and ends the run.
    const QString own = folder.filePath(QStringLiteral("eigene.mxm"));
    writeMeasurementFile(own, read);
    const MeasurementFile again = readMeasurementFile(own, comma);
    if (!(again.state == read.state) || again.imageSha256 != read.imageSha256)
        fuzz::fail("a written file reads back otherwise");
    const QString underPoint = folder.filePath(QStringLiteral("punkt.mxm"));
    writeMeasurementFile(underPoint, readMeasurementFile(own, point));
    if (bytesOfFile(underPoint) != bytesOfFile(own))
        fuzz::fail("the file depends on the separator of who wrote it");
    return 0;
}
