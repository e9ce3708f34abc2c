#pragma once

#include "files/measurementfile.h"
#include "session/measurementhistory.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QUndoStack;

namespace mensorix {

class RecoveryFile;
class Session;

// What the document needs from the window around it: the user's answers and
// showing what it changed. The main window implements it; tests fake it.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // A question answered Yes or No; true for Yes. defaultYes: what Enter answers.
    virtual bool askYesNo(const QString& question, bool defaultYes) = 0;
    // A message that needs no answer.
    virtual void tellUser(const QString& message) = 0;
    // Lets the user choose an image file; empty when cancelled.
    virtual QString chooseImageFile() = 0;
    // The session's measurements were put back (undo, redo, a file): the
    // scale-bar field, its caption, the reference width and the calibration
    // in force show them.
    virtual void showMeasurements() = 0;
    // Draws the measurements anew; throws when a cell cannot be drawn.
    virtual void redraw() = 0;
    // Runs step; what it throws is reported to the user, and the caller goes on.
    virtual void reportingFailures(const std::function<void()>& step) = 0;
    // The calibration dialog is open: the reference it calibrates is no step yet.
    virtual bool calibrating() const = 0;
    // What undo and redo would do changed; so may have the saved state.
    virtual void undoChanged() = 0;
    // Whether the work is in a measurement file changed.
    virtual void savedChanged() = 0;
};

// Opens the image that measurements are put back on, as a new piece of work
// whose history the restore starts; false when the user declined it. Throws
// when it cannot be read.
class ImageOpener {
public:
    virtual ~ImageOpener() = default;
    virtual bool openForRestoring(const QString& path) = 0;
};

// The piece of work a window holds: the session's measurements on one image,
// the measurement file they were saved to or opened from, the recovery file
// that keeps them through a crash and the undo history.
class Document : public QObject {
    Q_OBJECT

public:
    // recoveryDirectory: where this window keeps its session and where the
    // sessions of windows that ended in a crash are looked for.
    Document(Session& session, DocumentHost& host, const QString& recoveryDirectory);
    ~Document() override;

    // The window the document asks and shows through.
    DocumentHost& host() { return m_host; }
    // What opens the image that measurements are put back on; until one is
    // given, nothing is restored.
    void setImageOpener(ImageOpener* opener) { m_opener = opener; }

    // The image opened last, absolute; empty until one is opened. The batch
    // run's images are not opened in this sense.
    const QString& imagePath() const { return m_imagePath; }
    // Its folder, where the save dialogs start; empty until an image is opened.
    QString imageDirectory() const;
    // An image was opened in the session: a new piece of work begins, whose
    // history starts with startWork() (or the restore of its measurements).
    void imageOpened(const QString& path);
    // Where the work on an opened image starts: nothing to save, nothing to undo.
    void startWork();

    // The measurements and the calibration state, as saved and undone.
    MeasurementState currentState() const;
    // The measurements hold something that is in no measurement file.
    bool hasUnsavedWork() const;
    // The session as a measurement file would keep it; computes the image's
    // checksum once an image. Throws FileError when the image cannot be read.
    MeasurementFile currentFile();
    // Writes the measurement file at path; the work is then saved. Throws FileError.
    void save(const QString& path);
    // Reads the measurement file at path and puts it back on its image, asking
    // about a missing or changed image; the work is then saved. False when the
    // user declined. Throws FileError for a file that cannot be read.
    bool open(const QString& path);
    // Opens the file's image and puts its measurements back. A missing image
    // the user may choose anew, and one that is not the image measured on
    // opens only when the user says so; false when it did not open. The file's
    // image path and state become what was opened: the image chosen, the
    // points in its pixels. The history restarts once, the picture is drawn
    // once.
    bool restore(MeasurementFile& file);

    // After each change of the measurements: the recovery file follows the
    // session, at most once a second, while it holds a measurement besides
    // the reference.
    void keepForRecovery();
    // Offers the session of a window that no longer runs; true when one was
    // restored. Unreadable ones are set aside with a message, declined ones
    // set aside, ones worth nothing removed.
    bool offerRecovery();
    // The window ends normally: nothing is left to recover.
    void sessionEnded();
    // This window's recovery file: its path, and a clock for tests.
    RecoveryFile& recovery() { return *m_recovery; }

    // The undo history. A change is recorded once it is complete; while a
    // measurement is being made or calibrated, nothing is.
    QUndoStack& undoStack() { return m_history.stack(); }
    HistoryPoint historyPoint() const;
    // Where the history rests: the work as the last step left it.
    const HistoryPoint& restingPoint() const { return m_history.resting(); }
    // Forgets every step: what the session holds is a new piece of work.
    void startNewHistory();
    // The same, unless the session is where the history rests.
    void restartHistoryIfChanged();
    // Records the change since the last step as one step called name.
    void record(
        const QString& name, MeasurementHistory::Merge merge = MeasurementHistory::Merge::No);
    // A measuring tool may have completed a measurement: the step is named
    // by the kind it wrote into, else by toolKind.
    void recordMeasuring(const QString& toolKind);
    // A change that no one would undo (a measurement given up) moves the
    // resting point without a step.
    void settle();
    // Typing in the scale-bar field again is a step of its own.
    void endMerging() { m_history.endMerging(); }
    // Escape while the reference waits for its end point: row 1 and the
    // reference width go back to what they were before its first point, as
    // undo would put them, and no step is left. False when no reference is
    // half made.
    bool discardHalfMadeReference();
    // Undo gives up a half-made measurement first; neither runs while calibrating.
    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;
    // The name of the step undo or redo would take back; empty for none.
    QString undoStepName() const;
    QString redoStepName() const;
    bool measurementHalfMade() const;

private:
    HistoryPoint apply(const HistoryPoint& point);
    bool recording() const;

    Session& m_session;
    DocumentHost& m_host;
    ImageOpener* m_opener = nullptr;
    QString m_recoveryDirectory;
    MeasurementHistory m_history;
    QString m_imagePath;
    // Computed when first needed: a large image takes a moment.
    QByteArray m_imageSha256;
    // The measurements as last saved or opened.
    MeasurementState m_savedState;
    std::unique_ptr<RecoveryFile> m_recovery;
    bool m_recoveryFailureTold = false;
};

// Where each running window keeps its session; below the user's data folder.
QString defaultRecoveryDirectory();

// The measurement file a save dialog's choice names: the extension added
// unless typed.
QString measurementFilePath(const QString& chosen);

} // namespace mensorix
