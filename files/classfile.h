#pragma once

#include "model/classlist.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mensorix {

// The user's classes, kept in a file of their own beside the settings file so
// that the settings file keeps its lines. UTF-8, one line per class in the
// list's order: its colour as "#rrggbb", one space, its name to the end of the
// line, e.g. "#e6194b Kern". "Ohne Klasse" is always there and is not written.
// The file is written only once the user changes the classes, so that a user
// who never does finds no new file.
inline const QString kClassFileName = QStringLiteral("Klassen.txt");

QByteArray classListText(const ClassList& classes);
// A line without a colour, or whose name the list refuses (empty, repeated),
// is left out and adds one text to problems (if given) naming the line,
// counted from 1. Empty lines are passed over.
ClassList classListFromText(const QByteArray& text, QStringList* problems = nullptr);

// Only "Ohne Klasse" when the file is missing. A file that cannot be read
// gives the same and one text in problems naming the file.
ClassList readClassList(const QString& path, QStringList* problems = nullptr);
// Throws FileError naming the file; the file is replaced whole or not at all.
void writeClassList(const QString& path, const ClassList& classes);

} // namespace mensorix
