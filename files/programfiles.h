#pragma once

#include "files/settingsfile.h"
#include "model/scalelibrary.h"

#include <QString>
#include <QStringList>

namespace mensorix {

inline const QString kSettingsFileName = QStringLiteral("Einstellungen.ini");
inline const QString kScaleFileName = QStringLiteral("Massstaebe.txt");
inline const QString kTempImageFileName = QStringLiteral("tmp.bmp");

// The files the program keeps beside its executable. A missing file is a first
// start, not an error; the files are created at shutdown.
class ProgramFiles {
public:
    // What start-up read from the program directory.
    struct StartupState {
        QStringList scaleLines = ScaleLibrary::sampleLines();
        Settings settings;
        // One message per file that could not be read (fully), for a message box.
        QStringList messages;
        // False when the scale file exists but could not be read: shutdown must not
        // replace it with the sample entries.
        bool writeScaleFileBack = true;
    };

    explicit ProgramFiles(const QString& directory);
    // The directory of the running executable.
    static ProgramFiles ofApplication();

    const QString& directory() const { return m_directory; }
    QString path(const QString& fileName) const;

    StartupState load() const;
    // Writes the settings file and, if asked, the scale file, each whole or not at
    // all, then deletes the temporary image. A failure does not stop the later
    // steps. Returns one message per failure.
    //
    // Another window of the program may have written the scale file since this
    // one read it. While the file still holds what the library started from,
    // the library's lines replace it; otherwise this run's additions and
    // removals are made to what the file holds now, so that no window drops
    // another's scales. Both happen under a lock file beside the scale file.
    QStringList save(
        const Settings& settings, const ScaleLibrary& scales, bool writeScaleFile) const;
    // The same for a library that starts from the given lines.
    QStringList save(
        const Settings& settings, const QStringList& scaleLines, bool writeScaleFile) const;

private:
    void saveScales(const ScaleLibrary& scales) const;

    QString m_directory;
};

} // namespace mensorix
