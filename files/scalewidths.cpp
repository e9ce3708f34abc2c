#include "files/scalewidths.h"

#include "files/textfile.h"
#include "model/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>

namespace mensorix {

namespace {

QString keyOf(const ScaleLibrary::Entry& entry)
{
    return entry.name + u'\t' + entry.length + u'\t' + entry.unit;
}

QStringList widthLines(const QString& path)
{
    if (!QFile::exists(path))
        return {};
    return QString::fromUtf8(readFileBytes(path)).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

std::optional<int> storedScaleWidth(const QString& path, const ScaleLibrary::Entry& entry)
{
    QStringList lines;
    try {
        lines = widthLines(path);
    } catch (const FileError&) {
        return std::nullopt;
    }
    const QString key = keyOf(entry);
    // The last line of an entry counts, as the last entry of a name does.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const qsizetype tab = line->indexOf(u'\t');
        if (tab < 0 || line->mid(tab + 1) != key)
            continue;
        bool ok = false;
        const int width = line->left(tab).toInt(&ok);
        // A width that is no positive number is passed over, so an earlier line of the same entry
        // can still answer.
        if (ok && width > 0)
            return width;
    }
    return std::nullopt;
}

void rememberScaleWidth(const QString& path, const ScaleLibrary::Entry& entry, int imageWidth)
{
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(5000))
        throw FileError(
            QCoreApplication::translate("ProgramFiles", "Die Datei \"%1\" ist gesperrt.")
                .arg(QDir::toNativeSeparators(path)));
    const QString key = keyOf(entry);
    QStringList kept;
    for (const QString& line : widthLines(path)) {
        if (line.mid(line.indexOf(u'\t') + 1) != key)
            kept.append(line);
    }
    kept.append(QString::number(imageWidth) + u'\t' + key);
    writeFileBytes(path, (kept.join(u'\n') + u'\n').toUtf8());
}

} // namespace mensorix
