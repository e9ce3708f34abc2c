#pragma once

#include "session/measurementhistory.h"

#include <QString>
#include <QUndoStack>
#include <functional>
#include <optional>

namespace mensorix {

class Document;
class DocumentHost;
class Session;
struct TextLabel;
class TransientDrawing;

// What a change needs of the window beyond the document's host: the parts of
// it that show the calibration. The main window implements it; tests fake it.
class EditingHost {
public:
    virtual ~EditingHost() = default;
    // The calibration dialog closed; calibrated: the reference has its length
    // now and the calibration in force says which; else the reference, and with it the
    // reference width, went back to what it was.
    virtual void calibrationEnded(bool calibrated) = 0;
    // A scale was added to the library under this name: the list shows it chosen.
    virtual void scaleStored(const QString& name) = 0;
    // The scale-bar length was set for the user: the field shows it.
    virtual void scaleBarTextChanged() = 0;
};

// The changes of the measurements that the window's controls start, each run
// to its end, drawn and made one undo step of the document (or none, where
// nothing the user would miss changed). Failures are reported through the
// document's host and the change goes on as far as it got: a change completed
// is a step even when its redraw failed.
class Editing {
public:
    Editing(Session& session, Document& document, EditingHost& host);

    // Removes the marked measurement (wholeSelection: the one the selection
    // tool holds) and draws the picture without it.
    void deleteMarked(bool imageTabActive, bool wholeSelection);
    // Places the text label; false when its position was refused.
    bool placeTextLabel(const TextLabel& label);
    // The scale-bar field's text changed; taken: whether the text is a length
    // (the field shows why not). Typing in a row is one step.
    void typeScaleBarLength(const QString& text, const std::function<bool()>& taken);
    // The field lost the focus: an empty one reads "0". Typing again later is
    // a step of its own.
    void leaveScaleBarLength();
    // The calibration dialog was accepted: the reference gets its real length
    // and, with a name, the library a scale of the whole width.
    void acceptCalibration(const QString& length, const QString& unit, const QString& name);
    // The calibration dialog was closed without a length: row 1 awaits its
    // first point again, which no one would undo. before: the measurements
    // as they were before a found scale bar became the reference, put back.
    void abandonCalibration(const std::optional<MeasurementState>& before = std::nullopt);
    // A stored scale was removed from the library, and the calibration in
    // force no longer names it: no step.
    void storedScaleRemoved();
    // The scale chosen in the library was put in effect by apply.
    void chooseScale(const std::function<void()>& apply);
    // A cell was edited in the grid; changed: the table took the text.
    void cellEdited(bool changed);
    // Measurements of an ImageJ ROI set (or a GeoJSON file) were placed in the
    // session.
    void measurementsImported(bool roiSet);
    // The batch run opened images of its own: what it leaves is a new piece of work.
    void batchRan();

    // The names of the steps, in the interface's language.
    static QString deleteStep();
    static QString calibrationStep();
    static QString scaleChoiceStep();
    static QString scaleBarStep();
    static QString cellStep();

private:
    void record(
        const QString& name, MeasurementHistory::Merge merge = MeasurementHistory::Merge::No);

    Session& m_session;
    Document& m_document;
    DocumentHost& m_documentHost;
    EditingHost& m_host;
};

} // namespace mensorix
