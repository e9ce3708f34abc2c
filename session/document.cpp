#include "session/document.h"

#include "files/classfile.h"
#include "files/picturepixels.h"
#include "files/recoveryfile.h"
#include "files/textfile.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "session/session.h"
#include "session/sessionfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUndoStack>
#include <optional>
#include <utility>

namespace mensorix {

namespace {

QString missingImageQuestion(const QString& path)
{
    return QCoreApplication::translate("Document",
        "Das Bild \u201E%1\u201C der Messungen wurde nicht gefunden. Bild "
        "auswählen?")
        .arg(QDir::toNativeSeparators(path));
}

QString changedImageQuestion(const QString& path)
{
    return QCoreApplication::translate("Document",
        "Das Bild \u201E%1\u201C ist nicht mehr das Bild, auf dem gemessen "
        "wurde. Die Messungen trotzdem auf diesem Bild öffnen?")
        .arg(QDir::toNativeSeparators(path));
}

// A reference without its end point is a click or two given up or not yet
// finished: nothing anyone would save.
MeasurementState withoutUnfinishedReference(MeasurementState state)
{
    if (!state.rows.isEmpty() && state.rows.constFirst()[X2].isEmpty())
        state.rows.first() = {};
    return state;
}

} // namespace

Document::Document(Session& session, DocumentHost& host, const QString& recoveryDirectory)
    : m_session(session)
    , m_host(host)
    , m_recoveryDirectory(recoveryDirectory)
    , m_history([this](const HistoryPoint& point) { return apply(point); })
    , m_recovery(std::make_unique<RecoveryFile>(recoveryDirectory))
{
    connect(m_recovery.get(), &RecoveryFile::writeFailed, this, [this](const QString& message) {
        // Once a session: the work goes on, only unguarded against a crash.
        if (!std::exchange(m_recoveryFailureTold, true))
            m_host.tellUser(message);
    });
}

Document::~Document() = default;

void Document::imageOpened(const QString& path)
{
    m_imagePath = QFileInfo(path).absoluteFilePath();
    m_imageSha256.clear();
}

QString Document::imageDirectory() const
{
    return m_imagePath.isEmpty() ? QString() : QFileInfo(m_imagePath).absolutePath();
}

void Document::startWork()
{
    m_savedState = currentState();
    startNewHistory();
}

MeasurementState Document::currentState() const
{
    return m_session.measurementState();
}

bool Document::hasUnsavedWork() const
{
    if (!m_session.hasImage())
        return false;
    const MeasurementState state = withoutUnfinishedReference(currentState());
    if (!holdsMeasurements(state))
        return false;
    // A step since the save, or a measurement begun since (which is no step yet).
    return !m_history.stack().isClean() || state != withoutUnfinishedReference(m_savedState);
}

MeasurementFile Document::currentFile()
{
    if (m_imageSha256.isEmpty())
        m_imageSha256 = sha256OfFile(m_imagePath);
    return measurementFileOf(m_session, m_imagePath, m_imageSha256);
}

void Document::save(const QString& path)
{
    const MeasurementFile file = currentFile();
    writeMeasurementFile(path, file);
    m_savedState = file.state;
    m_history.stack().setClean();
    m_host.savedChanged();
}

bool Document::open(const QString& path)
{
    MeasurementFile file = readMeasurementFile(path, m_session.numbers);
    if (!restore(file))
        return false;
    // In picture pixels: a file of an earlier version is not changed work.
    m_savedState = file.state;
    m_host.savedChanged();
    return true;
}

bool Document::restore(MeasurementFile& file)
{
    if (!m_opener)
        return false;
    ImageCheck check = checkImage(file);
    if (check == ImageCheck::Missing) {
        if (!m_host.askYesNo(missingImageQuestion(file.imagePath), true))
            return false;
        const QString picked = m_host.chooseImageFile();
        if (picked.isEmpty())
            return false;
        check = sha256OfFile(picked) == file.imageSha256 ? ImageCheck::Same : ImageCheck::Changed;
        file.imagePath = picked;
    }
    if (check == ImageCheck::Changed
        && !m_host.askYesNo(changedImageQuestion(file.imagePath), false))
        return false;
    if (!m_opener->openForRestoring(file.imagePath))
        return false;
    // The image as opened is the work saved, until the file's measurements are.
    m_savedState = currentState();
    // Opened measurements are where undo starts, even when putting them back
    // failed half-way: the history of the image before would undo into them.
    const auto historyStarts = qScopeGuard([this] { startNewHistory(); });
    // Known already: the recovery file written by the redraw below needs it.
    if (check == ImageCheck::Same)
        m_imageSha256 = file.imageSha256;
    // The one place where points of another width come in: files of earlier
    // versions, and a changed image of another size.
    file.state = inPicturePixels(file.state, m_session.source().width(), m_session.numbers);
    m_session.restoreMeasurementState(file.state);
    // The file's own calibration, whatever the list or the image file gave.
    m_session.setCalibrationInForce(QString(), QString());
    m_host.showMeasurements();
    m_host.redraw();
    return true;
}

void Document::keepForRecovery()
{
    if (!m_session.hasImage() || m_imagePath.isEmpty())
        return;
    // Captured only when written, at most once a second, so that a redraw
    // pays nothing for it.
    m_recovery->changed([this]() -> std::optional<MeasurementFile> {
        // A picture with at most a reference is quickly made again: nothing to
        // recover, and keeping none spares opening an image its checksum.
        if (measurementCount(m_session.measurementState()) == 0)
            return std::nullopt;
        try {
            return currentFile();
        } catch (const FileError&) {
            // The image went: there is nothing to reopen the session on.
            return std::nullopt;
        }
    });
}

bool Document::offerRecovery()
{
    RecoveryFile::sweep(m_recoveryDirectory);
    for (const QString& orphan : RecoveryFile::orphans(m_recoveryDirectory)) {
        MeasurementFile file;
        try {
            file = readMeasurementFile(orphan, m_session.numbers);
        } catch (const FileError& error) {
            // Kept aside rather than lost: perhaps it can still be mended by hand.
            try {
                const QString aside = RecoveryFile::setAside(orphan);
                m_host.tellUser(QCoreApplication::translate(
                    "Document", "%1\n\nDie Datei wurde nach \u201E%2\u201C verschoben.")
                                    .arg(error.message(),
                                        QDir::toNativeSeparators(QFileInfo(aside).absolutePath())));
            } catch (const FileError& notMoved) {
                // A folder the user may not change: told once, and the files
                // beside it are still offered.
                QString message = error.message() + QStringLiteral("\n\n") + notMoved.message();
                if (RecoveryFile::leaveInPlace(orphan))
                    message += u' '
                        + QCoreApplication::translate(
                            "Document", "Sie bleibt, wo sie ist, und wird nicht wieder gemeldet.");
                m_host.tellUser(message);
            }
            continue;
        }
        if (measurementCount(file.state) == 0) {
            if (!RecoveryFile::discardOrphan(orphan))
                RecoveryFile::leaveInPlace(orphan);
            continue;
        }
        if (!m_host.askYesNo(recoveryQuestion(file, QFileInfo(orphan).lastModified()), true)) {
            // Declined where it cannot be set aside: not asked about again.
            try {
                RecoveryFile::setAside(orphan);
            } catch (const FileError&) {
                RecoveryFile::leaveInPlace(orphan);
            }
            continue;
        }
        // Taken over only once restored: a picture not found or not
        // readable leaves the file for the next start.
        if (!restore(file))
            return false;
        if (!RecoveryFile::discardOrphan(orphan))
            RecoveryFile::leaveInPlace(orphan);
        // Recovered work is in no measurement file yet.
        m_savedState = MeasurementState {};
        m_history.stack().resetClean();
        m_host.savedChanged();
        return true;
    }
    return false;
}

void Document::sessionEnded()
{
    m_recovery->remove();
}

HistoryPoint Document::historyPoint() const
{
    HistoryPoint point;
    point.measurements = m_session.measurementState();
    point.unitInCaption = m_session.unitInCaption();
    point.scaleEntryInForce = m_session.scaleEntryInForce();
    point.calibrationStatus = m_session.calibrationStatus();
    point.classes = m_session.classes;
    return point;
}

HistoryPoint Document::apply(const HistoryPoint& point)
{
    m_session.restoreMeasurementState(point.measurements);
    m_session.restoreUnitInCaption(point.unitInCaption);
    m_session.setCalibrationInForce(point.scaleEntryInForce, point.calibrationStatus);
    if (m_session.classes != point.classes) {
        m_session.classes = point.classes;
        if (m_session.currentClass >= m_session.classes.count())
            m_session.currentClass = 0;
        // The list is the user's beyond this document: its file follows at once.
        m_host.reportingFailures(
            [this] { writeClassList(m_session.files.path(kClassFileName), m_session.classes); });
    }
    m_host.showMeasurements();
    // A cell that cannot be drawn is reported; the point is in effect all the same.
    m_host.reportingFailures([this] { m_host.redraw(); });
    return historyPoint();
}

void Document::startNewHistory()
{
    m_history.restart(historyPoint());
    m_host.undoChanged();
}

void Document::restartHistoryIfChanged()
{
    if (historyPoint() != m_history.resting())
        startNewHistory();
}

bool Document::measurementHalfMade() const
{
    return m_session.tools.segmentOpen || m_session.tools.areaOpen;
}

bool Document::recording() const
{
    return !measurementHalfMade() && !m_host.calibrating();
}

void Document::record(const QString& name, MeasurementHistory::Merge merge)
{
    if (recording())
        m_history.record(name, historyPoint(), merge);
    m_host.undoChanged();
}

void Document::recordMeasuring(const QString& toolKind)
{
    if (recording()) {
        const HistoryPoint now = historyPoint();
        QString name = changedKind(m_history.resting().measurements, now.measurements);
        if (name.isEmpty())
            name = toolKind;
        m_history.record(name, now);
    }
    m_host.undoChanged();
}

void Document::settle()
{
    if (recording())
        m_history.settle(historyPoint());
    m_host.undoChanged();
}

bool Document::discardHalfMadeReference()
{
    MeasurementTable& table = m_session.table;
    if (m_host.calibrating() || !m_session.tools.segmentOpen || table.cell(X1, 1).isEmpty()
        || !table.cell(X2, 1).isEmpty())
        return false;
    // The history rests where the first point was placed: that press was no step.
    const MeasurementState& before = m_history.resting().measurements;
    std::array<QString, MeasurementTable::ColumnCount> row;
    if (!before.rows.isEmpty() && before.rows.constFirst()[X1].isEmpty())
        row = before.rows.constFirst();
    else
        row[Kind] = table.cell(Kind, 1);
    for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
        table.setCell(column, 1, row[size_t(column)]);
    m_session.setReferenceWidth(before.referenceWidth);
    m_session.tools.segmentOpen = false;
    return true;
}

void Document::undo()
{
    if (m_host.calibrating())
        return;
    if (measurementHalfMade())
        m_history.settle(apply(m_history.resting()));
    else
        m_history.undo();
    m_host.undoChanged();
}

void Document::redo()
{
    if (m_host.calibrating())
        return;
    m_history.redo();
    m_host.undoChanged();
}

bool Document::canUndo() const
{
    return measurementHalfMade() || m_history.stack().canUndo();
}

bool Document::canRedo() const
{
    return m_history.stack().canRedo();
}

QString Document::undoStepName() const
{
    // While a measurement is being made, undo gives it up first.
    if (measurementHalfMade())
        return lastKind(m_session.table);
    return m_history.stack().canUndo() ? m_history.stack().undoText() : QString();
}

QString Document::redoStepName() const
{
    return m_history.stack().canRedo() ? m_history.stack().redoText() : QString();
}

QString defaultRecoveryDirectory()
{
    // Named after the program, not after the executable that runs the window.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("mensorix/Wiederherstellung"));
}

QString measurementFilePath(const QString& chosen)
{
    return withFileSuffix(chosen, QStringLiteral(".") + kMeasurementFileSuffix);
}

} // namespace mensorix
