#pragma once

#include <QString>

namespace mensorix {

// The size the measured image was last saved in: as shown (at the zoom) or
// the picture's own. Kept in a file of its own beside the settings file, one
// word, so that the settings file keeps its lines.
inline const QString kSavedSizeFileName = QStringLiteral("Speichergroesse.txt");

enum class SavedSize { AsShown, Original };

// As shown when the file is missing or holds anything else.
SavedSize readSavedSize(const QString& path);
// Throws FileError naming the file.
void writeSavedSize(const QString& path, SavedSize size);

} // namespace mensorix
