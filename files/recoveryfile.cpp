#include "files/recoveryfile.h"

#include "files/textfile.h"
#include "model/errors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <new>
#include <utility>

namespace mensorix {

namespace {

const QString kPattern = QStringLiteral("sitzung-*.mxm");

QString lockPath(const QString& path)
{
    return path + QStringLiteral(".lock");
}

// The window that wrote a recovery file still runs while the process that
// holds its lock is alive; a crash leaves the lock behind with a dead process.
bool ownerRuns(const QString& lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!QLockFile(lock).getLockInfo(&pid, &host, &application) || pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// A window writes its lock just after it created it: one that says nothing
// yet may still be in the making.
bool lockIsStale(const QString& lock, const QDateTime& now)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!QLockFile(lock).getLockInfo(&pid, &host, &application))
        return QFileInfo(lock).lastModified().secsTo(now) > 60;
    return !ownerRuns(lock);
}

// How a file left in place is known again: its name, size and time of change.
QString leftInPlaceKey(const QFileInfo& file)
{
    return file.fileName() + u'\t' + QString::number(file.size()) + u'\t'
        + QString::number(file.lastModified().toMSecsSinceEpoch());
}

QSet<QString> leftInPlaceKeys(const QString& directory)
{
    const QString note = RecoveryFile::leftInPlaceNotePath(directory);
    if (!QFileInfo(note).isFile())
        return {};
    try {
        const QStringList lines = QString::fromUtf8(readFileBytes(note)).split(u'\n');
        return QSet<QString>(lines.cbegin(), lines.cend());
    } catch (const FileError&) {
        return {};
    }
}

} // namespace

RecoveryFile::RecoveryFile(const QString& directory, QObject* parent)
    : QObject(parent)
{
    QDir().mkpath(directory);
    // The time keeps a later process with the same number off an orphan's name,
    // the count two windows of one process off each other's.
    static std::atomic<int> windows = 0;
    m_path = QDir(directory).filePath(QStringLiteral("sitzung-%1-%2-%3.mxm")
                                          .arg(QCoreApplication::applicationPid())
                                          .arg(QDateTime::currentMSecsSinceEpoch())
                                          .arg(++windows));
    m_lock = std::make_unique<QLockFile>(lockPath(m_path));
    // Held for the whole run: only the death of this process makes it stale.
    m_lock->setStaleLockTime(0);
    m_lock->tryLock(0);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryFile::writePending);
}

RecoveryFile::~RecoveryFile() = default;

void RecoveryFile::setClock(std::function<qint64()> millisecondsSinceLastWrite)
{
    m_clock = std::move(millisecondsSinceLastWrite);
}

qint64 RecoveryFile::sinceLastWrite() const
{
    if (m_clock)
        return m_clock();
    return m_sinceWrite.isValid() ? m_sinceWrite.elapsed() : kMinimumIntervalMs;
}

void RecoveryFile::changed(Capture capture)
{
    m_capture = std::move(capture);
    m_pending.reset();
    const qint64 since = sinceLastWrite();
    if (since >= kMinimumIntervalMs) {
        m_timer.stop();
        writePending();
    } else if (!m_timer.isActive()) {
        m_timer.start(int(kMinimumIntervalMs - since));
    }
}

void RecoveryFile::store(const MeasurementFile& content)
{
    m_pending = content;
    m_capture = {};
    const qint64 since = sinceLastWrite();
    if (since >= kMinimumIntervalMs) {
        m_timer.stop();
        writePending();
    } else if (!m_timer.isActive()) {
        m_timer.start(int(kMinimumIntervalMs - since));
    }
}

void RecoveryFile::flush()
{
    m_timer.stop();
    writePending();
}

void RecoveryFile::writePending()
{
    // Runs from the timer too: nothing may escape into the event loop.
    try {
        if (m_capture) {
            m_pending = std::exchange(m_capture, {})();
            if (!m_pending) {
                QFile::remove(m_path);
                return;
            }
        }
        if (!m_pending)
            return;
        // The name is the program's: a link planted there is replaced.
        writeMeasurementFile(m_path, *m_pending, ExistingLink::Replace);
        m_pending.reset();
        m_sinceWrite.start();
    } catch (const Error& error) {
        emit writeFailed(error.message());
    } catch (const std::bad_alloc&) {
        emit writeFailed(QCoreApplication::translate(
            "RecoveryFile", "Nicht genügend Arbeitsspeicher für die Wiederherstellungsdatei."));
    }
}

void RecoveryFile::remove()
{
    m_timer.stop();
    m_pending.reset();
    m_capture = {};
    QFile::remove(m_path);
}

QStringList RecoveryFile::orphans(const QString& directory)
{
    QStringList result;
    const QDir dir(directory);
    const QSet<QString> leftInPlace = leftInPlaceKeys(directory);
    for (const QFileInfo& file : dir.entryInfoList({ kPattern }, QDir::Files, QDir::Time)) {
        const QString path = file.filePath();
        if (!ownerRuns(lockPath(path)) && !leftInPlace.contains(leftInPlaceKey(file)))
            result.append(path);
    }
    return result;
}

bool RecoveryFile::discardOrphan(const QString& path)
{
    QFile::remove(lockPath(path));
    QFile::remove(path);
    return !QFileInfo::exists(path);
}

QString RecoveryFile::leftInPlaceNotePath(const QString& directory)
{
    return QDir(directory).absolutePath() + QStringLiteral("-liegen-gelassen.txt");
}

bool RecoveryFile::leaveInPlace(const QString& path)
{
    const QFileInfo orphan(path);
    const QString directory = orphan.absolutePath();
    // Only the files still there stay noted.
    QStringList lines;
    const QDir dir(directory);
    const QSet<QString> noted = leftInPlaceKeys(directory);
    for (const QFileInfo& file : dir.entryInfoList({ kPattern }, QDir::Files, QDir::Name)) {
        if (noted.contains(leftInPlaceKey(file)) && file.fileName() != orphan.fileName())
            lines.append(leftInPlaceKey(file));
    }
    lines.append(leftInPlaceKey(orphan));
    try {
        writeFileBytes(leftInPlaceNotePath(directory), (lines.join(u'\n') + u'\n').toUtf8(),
            ExistingLink::Replace);
    } catch (const FileError&) {
        return false;
    }
    return true;
}

QString RecoveryFile::declinedDirectory(const QString& directory)
{
    return QDir(directory).filePath(QStringLiteral("Abgelehnt"));
}

QString RecoveryFile::setAside(const QString& path)
{
    const QFileInfo orphan(path);
    const QString declined = declinedDirectory(orphan.absolutePath());
    const QString target = QDir(declined).filePath(orphan.fileName());
    if (!QDir().mkpath(declined) || (QFile::exists(target) && !QFile::remove(target))
        || !QFile::rename(path, target))
        throw FileError(
            QCoreApplication::translate(
                "RecoveryFile", "Die Datei \"%1\" kann nicht nach \"%2\" verschoben werden.")
                .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(declined)));
    // The days there count from the refusal, not from the session's last change.
    QFile moved(target);
    if (moved.open(QIODevice::ReadOnly))
        moved.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    QFile::remove(lockPath(path));
    return target;
}

void RecoveryFile::sweep(const QString& directory, const QDateTime& now)
{
    const QDir dir(directory);
    for (const QString& name : dir.entryList({ kPattern + QStringLiteral(".lock") }, QDir::Files)) {
        const QString lock = dir.filePath(name);
        // A lock beside a file goes with the file.
        if (!QFile::exists(lock.chopped(5)) && lockIsStale(lock, now))
            QFile::remove(lock);
    }
    const QDir declined(declinedDirectory(directory));
    for (const QFileInfo& file : declined.entryInfoList({ kPattern }, QDir::Files)) {
        if (file.lastModified().secsTo(now) > qint64(kDeclinedDays) * 24 * 60 * 60)
            QFile::remove(file.absoluteFilePath());
    }
}

} // namespace mensorix
