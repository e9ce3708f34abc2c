#pragma once

#include <QString>

namespace mensorix {

// Whether opening takes the pixel size a picture file states. Kept in a file of
// its own beside the settings file, one word, so that the settings file keeps
// its lines; written only once the user changed it.
inline const QString kFileCalibrationSettingFileName = QStringLiteral("Dateikalibrierung.txt");

// On when the file is missing or holds anything but the word for off.
bool readFileCalibrationSetting(const QString& path);
// Throws FileError naming the file.
void writeFileCalibrationSetting(const QString& path, bool on);

} // namespace mensorix
