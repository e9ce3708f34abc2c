#pragma once

#include "files/savefile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mensorix {

// The program's text files are 8-bit Windows-1252 with CR LF after every line,
// as older versions wrote them and as German users' editors expect.

// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in Windows-1252;
// they decode to the code point of the same number so that they survive a round trip.
QString decodeWindows1252(const QByteArray& bytes);
// Characters that Windows-1252 cannot hold become '?'.
QByteArray encodeWindows1252(const QString& text);

// Throws FileError naming the file and the reason. When a NUL ends the text
// before the end of the file, cutAtLine (if given) receives the number of the line
// it stands in, counted from 1; otherwise 0.
QStringList readTextFile(const QString& path, int* cutAtLine = nullptr);
// Replaces the whole file or, on failure, leaves it as it was; throws FileError
// naming the file and the reason.
void writeTextFile(const QString& path, const QStringList& lines);

// The same for any bytes.
QByteArray readFileBytes(const QString& path);
void writeFileBytes(
    const QString& path, const QByteArray& bytes, ExistingLink link = ExistingLink::Follow);

// The chosen name with the suffix (".csv") appended unless it already ends
// with it in any case, so that a typed extension is never doubled.
QString withFileSuffix(const QString& chosen, const QString& suffix);

} // namespace mensorix
