/*
 * Stores a two-way choice as one word plus a line feed, and reads any failure or unknown word back
 * as the default.
 */
#include "files/savedsize.h"

#include "files/textfile.h"
#include "model/errors.h"

#include <QFile>

namespace mensorix {

namespace {
const QByteArray kOriginal = QByteArrayLiteral("Originalgroesse");
const QByteArray kAsShown = QByteArrayLiteral("wie angezeigt");
}

SavedSize readSavedSize(const QString& path)
{
    if (!QFile::exists(path))
        return SavedSize::AsShown;
    try {
        // trimmed() drops the line feed writeSavedSize() appends; the comparison is
        // case-sensitive.
        return readFileBytes(path).trimmed() == kOriginal ? SavedSize::Original
                                                          : SavedSize::AsShown;
    } catch (const FileError&) {
        return SavedSize::AsShown;
    }
}

void writeSavedSize(const QString& path, SavedSize size)
{
    writeFileBytes(path, (size == SavedSize::Original ? kOriginal : kAsShown) + '\n');
}

} // namespace mensorix
