#pragma once

#include <QString>
#include <QStringList>

namespace mensorix {

// Splits at CR, LF or CR LF. A final line break makes no empty last line; a NUL
// character ends the text.
QStringList splitLines(const QString& text);

} // namespace mensorix
