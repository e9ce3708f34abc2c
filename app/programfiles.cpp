/*
 * Reads and writes the settings and the scales in one directory, and deletes the temporary image
 * there when saving. Each file is handled on its own: a FileError from one becomes a message in
 * the result and does not keep the others from being read or written. The caller has to show these
 * messages, as nothing is shown here.
 */
#include "app/programfiles.h"

#include "app/textfile.h"
#include "model/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mensorix {

ProgramFiles::ProgramFiles(const QString& directory)
    : m_directory(directory)
{
}

ProgramFiles ProgramFiles::ofApplication()
{
    return ProgramFiles(QCoreApplication::applicationDirPath());
}

QString ProgramFiles::path(const QString& fileName) const
{
    return QDir(m_directory).filePath(fileName);
}

ProgramFiles::StartupState ProgramFiles::load() const
{
    StartupState state;

    const QString scalePath = path(kScaleFileName);
    // A missing file is no failure: the state keeps its initial values and no message is added.
    if (QFileInfo::exists(scalePath)) {
        try {
            state.scaleLines = readTextFile(scalePath);
        } catch (const FileError& error) {
            // The scale lines stay unread here, so writing them back at the end would replace the
            // scales still in the file.
            state.writeScaleFileBack = false;
            state.messages.append(error.message()
                + QStringLiteral("\nNeue und gelöschte Maßstäbe werden beim Beenden nicht "
                                 "gespeichert."));
        }
    }

    const QString settingsPath = path(kSettingsFileName);
    if (QFileInfo::exists(settingsPath)) {
        try {
            QStringList problems;
            // Lines that cannot be read do not throw; they are gathered and named together in one
            // message.
            state.settings = settingsFromLines(readTextFile(settingsPath), &problems);
            if (!problems.isEmpty()) {
                state.messages.append(
                    QStringLiteral("Die Einstellungsdatei \"%1\" konnte nicht vollständig gelesen "
                                   "werden; für diese Zeilen gelten die Anfangswerte:\n%2")
                        .arg(QDir::toNativeSeparators(settingsPath), problems.join(u'\n')));
            }
        } catch (const FileError& error) {
            state.messages.append(
                error.message() + QStringLiteral("\nEs gelten die Anfangswerte."));
        }
    }
    return state;
}

QStringList ProgramFiles::save(
    const Settings& settings, const QStringList& scaleLines, bool writeScaleFile) const
{
    QStringList messages;
    try {
        writeTextFile(path(kSettingsFileName), settingsToLines(settings));
    } catch (const FileError& error) {
        messages.append(error.message());
    }
    if (writeScaleFile) {
        try {
            writeTextFile(path(kScaleFileName), scaleLines);
        } catch (const FileError& error) {
            messages.append(error.message());
        }
    }

    QFile tempImage(path(kTempImageFileName));
    // remove() fails on a file that is not there, so without the exists() test each save without a
    // temporary image would give a message.
    if (tempImage.exists() && !tempImage.remove()) {
        messages.append(
            QStringLiteral("Die Datei \"%1\" kann nicht gelöscht werden: %2")
                .arg(QDir::toNativeSeparators(tempImage.fileName()), tempImage.errorString()));
    }
    return messages;
}

} // namespace mensorix
