#include "files/programfiles.h"

#include "files/textfile.h"
#include "model/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace mensorix {

// m_scratchFile stays empty here, which tempImagePath() takes as the sign to put the picture
// beside the other files.
ProgramFiles::ProgramFiles(const QString& directory)
    : m_directory(directory)
{
}

ProgramFiles::ProgramFiles(const QString& directory, const QString& scratchFile)
    : m_directory(directory)
    , m_scratchFile(scratchFile)
{
}

bool ProgramFiles::canWriteInto(const QString& directory)
{
    // The cheap test comes first, so a missing folder or one without write permission is refused
    // without trying to create a file.
    const QFileInfo info(directory);
    if (!info.isDir() || !info.isWritable())
        return false;
    // Permission bits do not tell about read-only mounts, nor stop root; a
    // file actually created does.
    QTemporaryFile probe(QDir(directory).filePath(QStringLiteral("schreibprobe-XXXXXX")));
    // The probe has a unique name and is deleted when it goes out of scope, so a successful test
    // leaves nothing behind in the folder.
    return probe.open();
}

ProgramFiles ProgramFiles::locate(const QString& programDirectory, const WritableCheck& writable)
{
    if (writable(programDirectory))
        return ProgramFiles(programDirectory);

    const QString userDirectory
        = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(userDirectory);
    // The runtime location can be empty on some systems; the cache location takes its place then,
    // since an empty base would make the scratch folder relative to the working directory.
    QString scratchBase = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (scratchBase.isEmpty())
        scratchBase = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(scratchBase);
    // Several windows may run at once; each keeps its own picture.
    auto scratch = std::make_shared<QTemporaryDir>(
        QDir(scratchBase)
            .filePath(QCoreApplication::applicationName() + QStringLiteral("-XXXXXX")));
    // Without a scratch folder the picture goes beside the settings, so that opening images still
    // has a path to use.
    const QString scratchFile = scratch->isValid()
        ? scratch->filePath(kTempImageFileName)
        : QDir(userDirectory).filePath(kTempImageFileName);
    ProgramFiles files(userDirectory, scratchFile);
    // The folder is deleted with its last owner, so the returned object has to hold it; a local
    // owner would take the folder away on return and leave scratchFile pointing into nothing.
    files.m_scratchDirectory = std::move(scratch);
    return files;
}

ProgramFiles ProgramFiles::ofApplication()
{
    return locate(QCoreApplication::applicationDirPath());
}

QString ProgramFiles::path(const QString& fileName) const
{
    return QDir(m_directory).filePath(fileName);
}

QString ProgramFiles::tempImagePath() const
{
    return m_scratchFile.isEmpty() ? path(kTempImageFileName) : m_scratchFile;
}

namespace {

const QString kScalesNotSaved = QCoreApplication::translate(
    "ProgramFiles", "\nNeue und gelöschte Maßstäbe werden beim Beenden nicht gespeichert.");

} // namespace

ProgramFiles::StartupState ProgramFiles::load() const
{
    StartupState state;

    const QString scalePath = path(kScaleFileName);
    if (QFileInfo::exists(scalePath)) {
        try {
            int cutAtLine = 0;
            state.scaleLines = readTextFile(scalePath, &cutAtLine);
            // Writing back what was read would drop every scale after the NUL.
            if (cutAtLine > 0) {
                state.writeScaleFileBack = false;
                state.messages.append(
                    QCoreApplication::translate("ProgramFiles",
                        "Die Maßstabsdatei \"%1\" enthält in Zeile %2 ein NUL-Zeichen; "
                        "was danach steht, wird nicht gelesen.")
                        .arg(QDir::toNativeSeparators(scalePath))
                        .arg(cutAtLine)
                    + kScalesNotSaved);
            }
        } catch (const FileError& error) {
            state.writeScaleFileBack = false;
            state.messages.append(error.message() + kScalesNotSaved);
        }
    }

    const QString settingsPath = path(kSettingsFileName);
    if (QFileInfo::exists(settingsPath)) {
        try {
            QStringList problems;
            int cutAtLine = 0;
            const QStringList lines = readTextFile(settingsPath, &cutAtLine);
            if (cutAtLine > 0) {
                problems.append(QCoreApplication::translate(
                    "ProgramFiles", "Zeile %1: NUL-Zeichen, was danach steht, wird nicht gelesen")
                                    .arg(cutAtLine));
            }
            state.settings = settingsFromLines(lines, &problems);
            if (!problems.isEmpty()) {
                state.messages.append(
                    QCoreApplication::translate("ProgramFiles",
                        "Die Einstellungsdatei \"%1\" konnte nicht vollständig gelesen "
                        "werden; für diese Zeilen gelten die Anfangswerte:\n%2")
                        .arg(QDir::toNativeSeparators(settingsPath), problems.join(u'\n')));
            }
        } catch (const FileError& error) {
            state.messages.append(error.message()
                + QCoreApplication::translate("ProgramFiles", "\nEs gelten die Anfangswerte."));
        }
    }
    return state;
}

QStringList ProgramFiles::save(
    const Settings& settings, const QStringList& scaleLines, bool writeScaleFile) const
{
    ScaleLibrary scales;
    scales.setLines(scaleLines);
    return save(settings, scales, writeScaleFile);
}

QStringList ProgramFiles::saveScales(const ScaleLibrary& scales) const
{
    const QString scalePath = path(kScaleFileName);
    QLockFile lock(scalePath + QStringLiteral(".lock"));
    // A window that holds the lock only reads and writes one small file. Where no
    // lock file can be made, the write below fails with its own reason.
    if (!lock.tryLock(10000) && lock.error() == QLockFile::LockFailedError) {
        throw FileError(QCoreApplication::translate("ProgramFiles",
            "Die Maßstabsdatei \"%1\" wird von einem anderen Fenster "
            "gesperrt; neue und gelöschte Maßstäbe wurden nicht "
            "gespeichert.")
                            .arg(QDir::toNativeSeparators(scalePath)));
    }
    if (!QFileInfo::exists(scalePath)) {
        writeTextFile(scalePath, scales.lines());
        return scales.lines();
    }
    int cutAtLine = 0;
    const QStringList onDisk = readTextFile(scalePath, &cutAtLine);
    if (cutAtLine > 0) {
        throw FileError(QCoreApplication::translate("ProgramFiles",
            "Die Maßstabsdatei \"%1\" enthält in Zeile %2 ein "
            "NUL-Zeichen; sie bleibt, wie sie ist.")
                            .arg(QDir::toNativeSeparators(scalePath))
                            .arg(cutAtLine));
    }
    if (onDisk == scales.baseLines()) {
        writeTextFile(scalePath, scales.lines());
        return scales.lines();
    }
    if (scales.changes().isEmpty())
        return onDisk;
    const QStringList merged = ScaleLibrary::applyChanges(onDisk, scales.changes());
    writeTextFile(scalePath, merged);
    return merged;
}

QStringList ProgramFiles::save(
    const Settings& settings, const ScaleLibrary& scales, bool writeScaleFile) const
{
    QStringList messages;
    try {
        writeTextFile(path(kSettingsFileName), settingsToLines(settings));
    } catch (const FileError& error) {
        messages.append(error.message());
    }
    if (writeScaleFile) {
        try {
            saveScales(scales);
        } catch (const FileError& error) {
            messages.append(error.message());
        }
    }

    QFile tempImage(tempImagePath());
    if (tempImage.exists() && !tempImage.remove()) {
        messages.append(
            QCoreApplication::translate(
                "ProgramFiles", "Die Datei \"%1\" kann nicht gelöscht werden: %2")
                .arg(QDir::toNativeSeparators(tempImage.fileName()), tempImage.errorString()));
    }
    return messages;
}

} // namespace mensorix
