#pragma once

#include "model/tracingoptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mensorix {

// The wand's and scissors' options, kept in a file of their own beside the
// settings file so that the settings file keeps its lines. One "Key=value"
// line each, numbers with a point:
//   Toleranz=12.5
//   Modus=4er-Nachbarschaft | 8er-Nachbarschaft | Legacy
//   Glaetten=an | aus
// A line missing keeps its default.
inline const QString kTracingOptionsFileName = QStringLiteral("Zauberstab.txt");

QByteArray tracingOptionsText(const TracingOptions& options);
// A line that names no option or no value of it keeps the default and adds
// one text to problems (if given) naming the line, counted from 1.
TracingOptions tracingOptionsFromText(const QByteArray& text, QStringList* problems = nullptr);

// The defaults when the file is missing; a file that cannot be read gives the
// defaults and one text in problems naming the file.
TracingOptions readTracingOptions(const QString& path, QStringList* problems = nullptr);
// Throws FileError naming the file; the file is replaced whole or not at all.
void writeTracingOptions(const QString& path, const TracingOptions& options);

// The mode's name as ImageJ gives it, in German; also the file's word.
const char* wandModeName(WandMode mode);

} // namespace mensorix
