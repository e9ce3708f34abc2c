#pragma once

#include "model/scalelibrary.h"

#include <QString>
#include <optional>

namespace mensorix {

// The width in image pixels that each stored scale was measured on. The scale
// file keeps its three lines an entry, so the widths live in a file of their
// own beside it, one line an entry: width, name, length and unit, split by TAB.
// An entry of the scale file without a line here was stored before widths
// were kept.
inline const QString kScaleWidthsFileName = QStringLiteral("Massstabsbreiten.txt");

// The width the entry was measured on, if it is known. A file that cannot be
// read knows none.
std::optional<int> storedScaleWidth(const QString& path, const ScaleLibrary::Entry& entry);
// Adds or replaces the width of the entry; other windows' lines stay, since
// the file is read anew and replaced whole under a lock. Throws FileError.
void rememberScaleWidth(const QString& path, const ScaleLibrary::Entry& entry, int imageWidth);

} // namespace mensorix
