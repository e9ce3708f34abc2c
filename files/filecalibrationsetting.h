#pragma once

#include <QString>
#include <QStringList>

namespace mensorix {

// Whether opening takes the pixel size a picture file states. Kept in a file of
// its own beside the settings file, one word, so that the settings file keeps
// its lines; written only once the user changed it.
inline const QString kFileCalibrationSettingFileName = QStringLiteral("Dateikalibrierung.txt");

// On when the file is missing or holds anything but the word for off. A file
// that cannot be read (no regular file, say) is on, and problems, if given,
// receives its message.
bool readFileCalibrationSetting(const QString& path, QStringList* problems = nullptr);
// Throws FileError naming the file.
void writeFileCalibrationSetting(const QString& path, bool on);

} // namespace mensorix
