#pragma once

#include "files/measurementfile.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace mensorix {

// The session of one running window, kept in a folder of the user's so that a
// crash or a power cut loses nothing. Each window writes a file of its own and
// holds a lock beside it while it runs; a file whose lock nobody holds belongs
// to a window that ended without removing it.
class RecoveryFile : public QObject {
    Q_OBJECT

public:
    // At most one write a second while the user measures; the last change is
    // always written, a second after the one before at the latest.
    static constexpr int kMinimumIntervalMs = 1000;

    explicit RecoveryFile(const QString& directory, QObject* parent = nullptr);
    ~RecoveryFile() override;

    const QString& path() const { return m_path; }

    // Writes now when the last write is a second old, else when that second is over.
    void store(const MeasurementFile& content);
    // The same, but the session is asked for only when it is written, so that a
    // change costs nothing between two writes; no content removes the file.
    using Capture = std::function<std::optional<MeasurementFile>()>;
    void changed(Capture capture);
    // Writes what is still waiting.
    void flush();
    // The session ended normally or was replaced by nothing worth keeping.
    void remove();

    // Recovery files of windows that no longer run, the newest first; the
    // caller that takes one over removes it with discardOrphan() once restored
    // or worth nothing, or sets it aside when the user declines it. Files
    // noted with leaveInPlace() are passed over while they stay as they were.
    static QStringList orphans(const QString& directory);
    // Removes an orphan and its lock; false when the orphan stays.
    static bool discardOrphan(const QString& path);
    // An orphan that can be neither removed nor set aside (a folder the user
    // may not change) is noted beside the folder, so that no later start
    // offers or reports it again; false when the note cannot be written.
    static bool leaveInPlace(const QString& path);
    static QString leftInPlaceNotePath(const QString& directory);
    // Moves an orphan, under its own name, into declinedDirectory() and removes
    // its lock; its time starts anew, so it waits there kDeclinedDays for a
    // hand that undoes a wrong "Nein". Returns the new path; throws FileError
    // when it cannot be moved.
    static QString setAside(const QString& path);
    static QString declinedDirectory(const QString& directory);
    static constexpr int kDeclinedDays = 30;
    // At the start: removes the locks of windows that died before their session
    // was worth keeping, and the files set aside more than kDeclinedDays ago.
    static void sweep(
        const QString& directory, const QDateTime& now = QDateTime::currentDateTime());

    // For tests: the time since the last write, in milliseconds.
    void setClock(std::function<qint64()> millisecondsSinceLastWrite);

signals:
    // A write failed; the session is still in the window, only not yet safe.
    void writeFailed(const QString& message);

private:
    void writePending();
    qint64 sinceLastWrite() const;

    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    std::optional<MeasurementFile> m_pending;
    Capture m_capture;
    QElapsedTimer m_sinceWrite;
    std::function<qint64()> m_clock;
    QTimer m_timer;
};

} // namespace mensorix
