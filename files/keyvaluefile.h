#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace mensorix {

// The program's small files of choices, each beside the settings file: one
// "Key=value" line per choice, written whole, read line by line.

using KeyValueLines = QList<std::pair<QByteArray, QByteArray>>;

// One "key=value" line each, every line ended by lineEnd.
QByteArray keyValueText(const KeyValueLines& lines, const QByteArray& lineEnd = "\n");

// Takes one line's key and value (empty without '='), both trimmed; false
// when it does not know the key or the key's value.
using KeyValueReader = std::function<bool(const QByteArray& key, const QByteArray& value)>;

// Gives each non-empty line of text to read; each line it refuses adds one
// text to problems (if given) naming the line, counted from 1.
void readKeyValueText(const QByteArray& text, const KeyValueReader& read, QStringList* problems);

// Reads the file at path the same way; nothing is read when it is missing.
// A file that cannot be read adds one text to problems naming the file and
// gives no line to read. Refused lines add one text to problems: incomplete
// with the file for %1 and the lines' texts for %2.
void readKeyValueFile(const QString& path, const KeyValueReader& read, QStringList* problems,
    const QString& incomplete);

} // namespace mensorix
