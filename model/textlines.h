#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace mensorix {

// Splits at CR, LF or CR LF. A final line break makes no empty last line; a NUL
// character ends the text.
QStringList splitLines(const QString& text);

// The size in points as the line pitch of text labels reads it; a font given
// in pixels counts its pixels at 96 dpi.
int fontPointSize(const QFont& font);

} // namespace mensorix
