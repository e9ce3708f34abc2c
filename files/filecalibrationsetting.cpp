#include "files/filecalibrationsetting.h"

#include "files/textfile.h"
#include "model/errors.h"

#include <QFile>

namespace mensorix {

namespace {
const QByteArray kOn = QByteArrayLiteral("uebernehmen");
const QByteArray kOff = QByteArrayLiteral("nicht uebernehmen");
}

bool readFileCalibrationSetting(const QString& path, QStringList* problems)
{
    if (!QFile::exists(path))
        return true;
    try {
        return readFileBytes(path).trimmed() != kOff;
    } catch (const FileError& error) {
        if (problems)
            problems->append(error.message());
        return true;
    }
}

void writeFileCalibrationSetting(const QString& path, bool on)
{
    writeFileBytes(path, (on ? kOn : kOff) + '\n');
}

} // namespace mensorix
