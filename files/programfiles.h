#pragma once

#include "files/settingsfile.h"
#include "model/scalelibrary.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTemporaryDir;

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

    // Everything in one directory: a copy of the program that its user may write.
    explicit ProgramFiles(const QString& directory);
    // Settings, scales and batch output in directory, tmp.bmp in scratchFile.
    ProgramFiles(const QString& directory, const QString& scratchFile);

    // Whether a directory takes new files; the default asks the file system.
    using WritableCheck = std::function<bool(const QString& directory)>;
    static bool canWriteInto(const QString& directory);
    // The program directory when it is writable (a portable copy); otherwise
    // the user's configuration directory for the two files and, for this
    // window alone, a tmp.bmp in a fresh folder of the user's runtime or
    // cache directory, removed with the last copy of this object.
    static ProgramFiles locate(
        const QString& programDirectory, const WritableCheck& writable = canWriteInto);
    // locate() for the directory of the running executable.
    static ProgramFiles ofApplication();

    const QString& directory() const { return m_directory; }
    QString path(const QString& fileName) const;
    // Where the opened picture is kept as BMP.
    QString tempImagePath() const;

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
    // The scale file alone, merged as save() merges it; returns the lines the
    // file then holds. Throws FileError.
    QStringList saveScales(const ScaleLibrary& scales) const;

private:
    QString m_directory;
    QString m_scratchFile;
    // Owns the per-window folder of tmp.bmp; shared by copies of this object.
    std::shared_ptr<QTemporaryDir> m_scratchDirectory;
};

} // namespace mensorix
