#pragma once

#include "calibration/scaleselection.h"
#include "files/imagefile.h"
#include "files/tiffcalibration.h"
#include "session/document.h"

#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace mensorix {

class Session;

// What opening an image needs of the window beyond the document's host: the
// user's choices, the progress of a long opening, and the controls that show
// the new picture and its calibration. The main window implements it; tests
// fake it.
class OpeningHost {
public:
    virtual ~OpeningHost() = default;
    // Whether the pixel size an image file states is read (the settings page's choice).
    virtual bool readsFileCalibration() const = 0;
    // A question answered by one of the choices; returns the index of the one
    // chosen. Enter answers defaultChoice, Escape escapeChoice (-1: the default).
    virtual int askChoice(const QString& question, const QStringList& choices, int defaultChoice,
        int escapeChoice = -1)
        = 0;
    // A picture of the size its header states (invalid where it states none)
    // is being decoded: a long opening shows its progress until openingEnded().
    virtual void openingStarted(QSize size) = 0;
    virtual void openingEnded() = 0;
    // The new picture is the session's, shown plain at 100 %: the controls that
    // need an image are enabled, the zoom and the measuring page show it.
    virtual void pictureOpened() = 0;
    // Whether the image control shows a picture that a scale may calibrate.
    virtual bool hasPicture() const = 0;
    // The entry chosen in the scale library; empty for none.
    virtual QString chosenScaleEntry() const = 0;
    // The settings page's "show the reference" follows the calibration.
    virtual void showReference(bool shown) = 0;
    // A new reference is to be measured: the measuring page with the segment tool.
    virtual void measureNewReference() = 0;
    // The reference width changed in the session.
    virtual void referenceWidthChanged() = 0;
    // The calibration in force changed in the session: the list and the
    // status bar show it.
    virtual void showCalibrationInForce() = 0;
};

// Opening an image as the start of a new piece of work, and putting the scale
// chosen in the library on it. Each opening asks the document's host for at
// most one redraw, once a calibration is on the picture, and restarts the
// document's history once; a file that cannot be read throws before anything
// changed, so the previous work stays as it was.
class Opening : public ImageOpener {
public:
    Opening(Session& session, Document& document, OpeningHost& host);

    // Opens the image at path (the open dialog's choice, a drop, the command
    // line): an oversized picture only when the user says so, with the pixel
    // size the file states or the scale chosen in the library. False when the
    // user declined it. Throws FileError when the file cannot be read.
    bool open(const QString& path);
    // The same for measurements about to be put back on the image: no
    // question about the stored scale's width and no redraw, and the
    // document's history is left to the restore.
    bool openForRestoring(const QString& path) override;

    // Puts the scale chosen in the library on the picture: a stored scale
    // measured at another image width is applied as the user chooses (asked
    // once per image and scale), or the picture stays uncalibrated.
    void applyChosenScale();

    // The question of an oversized picture, answered: how to decode it, or
    // nothing when it stays closed. A picture beyond the machine's memory is
    // refused without a question.
    std::optional<OversizedPictures> askOversized(const QString& path);

private:
    enum class Purpose { NewWork, Restoring };
    bool openImage(const QString& path, Purpose purpose);
    bool applyFileCalibration(const FileCalibration& calibration);
    std::optional<ScaleFit> scaleFitFor(const QString& entry);
    void redraw();

    Session& m_session;
    Document& m_document;
    DocumentHost& m_documentHost;
    OpeningHost& m_host;
    // Measurements put back on their image bring their own calibration.
    bool m_restoring = false;
    // The user's answers for this image: per pixel or stretched, by scale name.
    QHash<QString, ScaleFit> m_scaleFits;
};

} // namespace mensorix
