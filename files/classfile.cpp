#include "files/classfile.h"

#include "files/textfile.h"
#include "model/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace mensorix {

QByteArray classListText(const ClassList& classes)
{
    QByteArray text;
    for (const MeasurementClass& entry : classes.userClasses())
        text += entry.color.name(QColor::HexRgb).toLatin1() + ' ' + entry.name.toUtf8() + '\n';
    return text;
}

ClassList classListFromText(const QByteArray& text, QStringList* problems)
{
    static const QRegularExpression kLine(QStringLiteral("^(#[0-9A-Fa-f]{6}) (.*)$"));
    ClassList classes;
    const QList<QByteArray> lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        QByteArray bytes = lines[n];
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        if (bytes.trimmed().isEmpty())
            continue;
        const QString line = QString::fromUtf8(bytes);
        const QRegularExpressionMatch match = kLine.match(line);
        QString why;
        if (!match.hasMatch())
            why = QCoreApplication::translate("ClassFile", "keine Farbe #rrggbb am Anfang");
        else
            why = classes.refusal(match.captured(2));
        if (why.isEmpty()) {
            classes.add(match.captured(2), QColor(match.captured(1)));
        } else if (problems) {
            problems->append(
                QCoreApplication::translate("ClassFile", "Zeile %1: %2").arg(n + 1).arg(why));
        }
    }
    return classes;
}

ClassList readClassList(const QString& path, QStringList* problems)
{
    if (!QFile::exists(path))
        return {};
    try {
        QStringList lineProblems;
        ClassList classes = classListFromText(readFileBytes(path), &lineProblems);
        if (!lineProblems.isEmpty() && problems)
            problems->append(QCoreApplication::translate("ClassFile",
                "Die Klassendatei \"%1\" konnte nicht vollständig gelesen werden; "
                "diese Zeilen werden übergangen:\n%2")
                                 .arg(QDir::toNativeSeparators(path), lineProblems.join(u'\n')));
        return classes;
    } catch (const FileError& error) {
        if (problems)
            problems->append(error.message());
        return {};
    }
}

void writeClassList(const QString& path, const ClassList& classes)
{
    writeFileBytes(path, classListText(classes));
}

} // namespace mensorix
