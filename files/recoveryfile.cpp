#include "files/recoveryfile.h"

#include "model/errors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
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
        writeMeasurementFile(m_path, *m_pending);
        m_pending.reset();
        m_sinceWrite.start();
    } catch (const Error& error) {
        emit writeFailed(error.message());
    } catch (const std::bad_alloc&) {
        emit writeFailed(
            QStringLiteral("Nicht genügend Arbeitsspeicher für die Wiederherstellungsdatei."));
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
    for (const QString& name : dir.entryList({ kPattern }, QDir::Files, QDir::Time)) {
        const QString path = dir.filePath(name);
        if (!ownerRuns(lockPath(path)))
            result.append(path);
    }
    return result;
}

void RecoveryFile::discardOrphan(const QString& path)
{
    QFile::remove(path);
    QFile::remove(lockPath(path));
}

} // namespace mensorix
