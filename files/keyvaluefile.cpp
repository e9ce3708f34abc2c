#include "files/keyvaluefile.h"

#include "files/textfile.h"
#include "model/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace mensorix {

QByteArray keyValueText(const KeyValueLines& lines, const QByteArray& lineEnd)
{
    QByteArray text;
    for (const auto& [key, value] : lines)
        text += key + '=' + value + lineEnd;
    return text;
}

void readKeyValueText(const QByteArray& text, const KeyValueReader& read, QStringList* problems)
{
    const QList<QByteArray> lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QByteArray line = lines[n].trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype equals = line.indexOf('=');
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = equals < 0 ? QByteArray() : line.mid(equals + 1).trimmed();
        if (!read(key, value) && problems)
            problems->append(
                QCoreApplication::translate("KeyValueFile", "Zeile %1: \"%2\" ist unbekannt")
                    .arg(n + 1)
                    .arg(QString::fromUtf8(line)));
    }
}

void readKeyValueFile(const QString& path, const KeyValueReader& read, QStringList* problems,
    const QString& incomplete)
{
    if (!QFile::exists(path))
        return;
    QByteArray text;
    try {
        text = readFileBytes(path);
    } catch (const FileError& error) {
        if (problems)
            problems->append(error.message());
        return;
    }
    QStringList lineProblems;
    readKeyValueText(text, read, &lineProblems);
    if (!lineProblems.isEmpty() && problems)
        problems->append(incomplete.arg(QDir::toNativeSeparators(path), lineProblems.join(u'\n')));
}

} // namespace mensorix
