#include "usecases/editing.h"

#include "calibration/calibration.h"
#include "calibration/scalestore.h"
#include "files/scalewidths.h"
#include "labels/textlabel.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "session/document.h"
#include "session/session.h"
#include "tools/rowselection.h"
#include "tools/selectiontool.h"
#include "usecases/classediting.h"

#include <QCoreApplication>

namespace mensorix {

Editing::Editing(Session& session, Document& document, EditingHost& host)
    : m_session(session)
    , m_document(document)
    , m_documentHost(document.host())
    , m_host(host)
{
}

void Editing::record(const QString& name, MeasurementHistory::Merge merge)
{
    m_documentHost.reportingFailures([&] { m_document.record(name, merge); });
}

void Editing::deleteMarked(bool imageTabActive, bool wholeSelection)
{
    m_documentHost.reportingFailures([&] {
        if (deleteMarkedMeasurement(m_session, imageTabActive))
            m_documentHost.redraw();
    });
    record(wholeSelection ? SelectionTool::deleteStep() : deleteStep());
}

bool Editing::placeTextLabel(const TextLabel& label)
{
    bool placed = false;
    m_documentHost.reportingFailures([&] {
        mensorix::placeTextLabel(m_session, m_session.renderer.transientDrawing(), label);
        placed = true;
        // A text label is a measurement of the current class too; it is drawn
        // in the text label colour whatever its class.
        giveNewMeasurementsTheCurrentClass(m_session, m_document);
    });
    record(kindText);
    return placed;
}

void Editing::typeScaleBarLength(const QString& text, const std::function<bool()>& taken)
{
    m_session.scaleBarText = text;
    m_documentHost.reportingFailures([&] {
        if (text.isEmpty() || !taken())
            return;
        m_documentHost.redraw();
    });
    record(scaleBarStep(), MeasurementHistory::Merge::WithPrevious);
}

void Editing::leaveScaleBarLength()
{
    m_documentHost.reportingFailures([&] {
        if (!m_session.scaleBarText.isEmpty())
            return;
        m_session.scaleBarText = QStringLiteral("0");
        m_host.scaleBarTextChanged();
        m_documentHost.redraw();
    });
    record(scaleBarStep(), MeasurementHistory::Merge::WithPrevious);
    m_document.endMerging();
}

void Editing::acceptCalibration(const QString& length, const QString& unit, const QString& name)
{
    m_documentHost.reportingFailures([&] {
        applyCalibration(m_session, length, unit);
        // A measured reference: the status bar names no stored scale; the list
        // marks the one made from it, else stays.
        m_session.setCalibrationInForce(
            name.isEmpty() ? m_session.scaleEntryInForce() : name, QString());
        m_host.calibrationEnded(true);
        m_documentHost.redraw();
        if (name.isEmpty())
            return;
        // The entry is complete before anything is stored.
        const QString wholeWidth = wholeWidthLength(m_session);
        m_session.scales.append(name, wholeWidth, m_session.currentUnit());
        // In the file at once, so that a crash loses no scale; a file that cannot
        // be written leaves the scale listed, and exit tries again.
        std::optional<FileError> notKept;
        try {
            keepScaleLibrary(m_session);
        } catch (const FileError& error) {
            notKept = error;
        }
        m_host.scaleStored(name);
        // Kept so that an image of another width can be asked about later; last,
        // so that a file that cannot be written leaves the scale listed.
        rememberScaleWidth(m_session.files.path(kScaleWidthsFileName),
            { name, wholeWidth, m_session.currentUnit() }, m_session.source().width());
        if (notKept)
            throw *notKept;
    });
    // The stored scale is the library's, which no undo touches.
    record(calibrationStep());
}

void Editing::abandonCalibration(const std::optional<MeasurementState>& before)
{
    m_documentHost.reportingFailures([&] {
        if (before)
            m_session.restoreMeasurementState(*before);
        else
            discardReference(m_session);
        m_host.calibrationEnded(false);
        m_documentHost.redraw();
    });
    m_documentHost.reportingFailures([&] { m_document.settle(); });
}

void Editing::storedScaleRemoved()
{
    // No step: no undo brings the scale back.
    m_documentHost.reportingFailures([&] { m_document.settle(); });
}

void Editing::chooseScale(const std::function<void()>& apply)
{
    m_documentHost.reportingFailures(apply);
    record(scaleChoiceStep());
}

void Editing::cellEdited(bool changed)
{
    // Recomputed and drawn at once, so that its step, the picture and every
    // export show the same values.
    if (changed)
        m_documentHost.reportingFailures([&] { m_documentHost.redraw(); });
    record(cellStep());
}

void Editing::measurementsImported(bool roiSet)
{
    m_documentHost.reportingFailures([&] { m_documentHost.redraw(); });
    record(roiSet ? QCoreApplication::translate("TForm1", "ImageJ-ROI-Set öffnen")
                  : QCoreApplication::translate("TForm1", "GeoJSON öffnen"));
}

void Editing::batchRan()
{
    m_documentHost.reportingFailures([&] { m_document.restartHistoryIfChanged(); });
}

QString Editing::deleteStep()
{
    return QCoreApplication::translate("TForm1", "Löschen");
}

QString Editing::calibrationStep()
{
    return QCoreApplication::translate("TForm1", "Kalibrierung");
}

QString Editing::scaleChoiceStep()
{
    return QCoreApplication::translate("TForm1", "Maßstab wählen");
}

QString Editing::scaleBarStep()
{
    return QCoreApplication::translate("TForm1", "Länge des Maßstabsbalkens");
}

QString Editing::cellStep()
{
    return QCoreApplication::translate("TForm1", "Zelle bearbeiten");
}

} // namespace mensorix
