#pragma once

#include "files/programfiles.h"
#include "model/classlist.h"
#include "model/measurementstate.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "model/scalelibrary.h"
#include "model/tracingoptions.h"
#include "render/renderer.h"
#include "session/drawingsettings.h"
#include "session/toolstate.h"

#include <QImage>
#include <QObject>
#include <QString>

namespace mensorix {

// Everything the main window works on that is not a widget's own look: the
// measurement table, the scale library and the values the tools and the
// drawing share. The window shows it; tests drive it without a window.
//
// The values that follow rules (the opened image, the reference width, the
// unit and the texts it drives) change only through the methods below; the
// rest is open to the operations that work on a session.
class Session : public QObject {
    Q_OBJECT

public:
    explicit Session(const QString& programDirectory, NumberTexts numberTexts);
    Session(ProgramFiles programFiles, NumberTexts numberTexts);

    ProgramFiles files;
    NumberTexts numbers;
    MeasurementTable table;
    ScaleLibrary scales;
    // False when the scale file exists but could not be read: shutdown then
    // leaves it alone instead of replacing it with the sample entries.
    bool writeScaleFileBack = true;
    quint32 measurementColor = 0;

    // Draws the display picture, the image at the zoom with the
    // measurements, for the window and for saving; what it keeps between
    // passes is its own.
    Renderer renderer;
    ToolState tools;
    // The row marked in the table for deletion; -1 until a row is marked.
    int markedRow = -1;
    // Text labels take the measurement colour of their latest placement.
    QColor textLabelColor = Qt::black;
    // The scale-bar length as typed in its field; the field shows it.
    QString scaleBarText = QStringLiteral("0");
    // How the measurements are drawn; the settings page edits it.
    DrawingSettings drawing;
    // How the wand and the scissors trace.
    TracingOptions tracing;
    // The classes measurements belong to, and the entry the next one gets.
    ClassList classes;
    int currentClass = 0;
    // What a pass of the shown picture draws from; scaleBarRefused: the
    // length typed is no number, so no bar is drawn until it is mended.
    RenderInputs renderInputs(bool scaleBarRefused = false) const;

    // The opened image at its own size; never drawn on.
    const QImage& source() const { return m_source; }
    bool hasImage() const { return !m_source.isNull(); }
    // What the picture's intensities are measured on: a 16-bit grey file's own
    // samples (QImage::Format_Grayscale16), else the opened image, whose
    // grey or colour values are the file's.
    const QImage& measuringSamples() const { return m_rawGrey.isNull() ? m_source : m_rawGrey; }
    // Starts the work on a decoded image: the measurements and the open
    // segment of the previous one go, and the image becomes the source and,
    // at 100 %, the display picture. A reference width of an earlier image
    // becomes this image's width.
    // rawGrey: a 16-bit grey file's own samples, kept for measuring.
    void startImage(QImage decoded, QImage rawGrey = QImage());

    // The zoom in percent that the display picture is drawn at: 100 for an
    // image just opened, else as the last redraw set it.
    int zoom() const { return m_zoom; }
    void setZoom(int percent) { m_zoom = percent; }
    // The size of the display picture at the zoom; its width against the
    // reference width converts display positions. Invalid without an image.
    QSize displaySize() const;
    // A redraw at the zoom: the table is recomputed first, so that an
    // unreadable one (ConversionError) changes nothing, not even the zoom;
    // then the zoom is taken and the transient drawing dropped, since the new
    // picture has none. Once the window shows the display size,
    // startRegionPasses with the size of its view.
    void startRedraw(int zoomPercent);
    // The renderer's redraw, with room for the picture at the largest zoom.
    void startRegionPasses(QSize viewSize);
    // The part of the display picture at inputs.zoomPercent, as
    // Renderer::drawRegion draws it from the source and the table.
    void drawRegion(const RenderInputs& inputs, const QRect& area, const Renderer::Show& show);

    // Empties the table down to its header row and an empty reference row.
    void clearMeasurements();

    // The width the table coordinates are counted in: the opened picture's
    // own, so that a table point is a picture pixel at every zoom; 0 until
    // the first reference point.
    int referenceWidth() const { return m_referenceWidth; }
    void setReferenceWidth(int width);
    // The reference width made the picture's width: what a reference, a
    // stored scale or a label placed before any reference needs.
    int ensureReferenceWidth();

    // The unit of the real lengths: the first five characters of the unit given.
    const QString& currentUnit() const { return m_currentUnit; }
    // The unit as the scale-bar caption shows it.
    const QString& shownUnit() const { return m_shownUnit; }
    // The unit of a stored scale; the captions show its first five characters.
    void setUnit(const QString& unit);
    // The unit typed for a calibration: the captions and the header of the
    // real-length column show it whole.
    void setCalibratedUnit(const QString& typed);
    // Whether the scale-bar caption names the shown unit: false until a unit
    // is first set, while it is the form's first caption, which no unit gives.
    bool unitInCaption() const { return m_unitInCaption; }
    // Undo puts the caption back as it was.
    void restoreUnitInCaption(bool named) { m_unitInCaption = named; }

    // The entry of the scale list that stands for the calibration in force: a
    // stored scale's name, kNewReferenceEntry for a reference measured here or
    // awaited, empty for none or one from elsewhere (the image file, a
    // measurement file); and what the status bar says of it. A new image
    // starts with neither.
    const QString& scaleEntryInForce() const { return m_scaleEntryInForce; }
    const QString& calibrationStatus() const { return m_calibrationStatus; }
    void setCalibrationInForce(const QString& scaleEntry, const QString& status);

    // The measurements and the calibration state with the scale-bar text,
    // for undo and measurement files.
    MeasurementState measurementState() const;
    // How many times the measurements were copied out whole: a gesture that
    // completes nothing copies none.
    quint64 statesTaken() const { return m_statesTaken; }
    // Puts the table, the reference width, the units and the scale-bar text
    // back exactly as captured and drops any half-made measurement. The
    // image stays.
    void restoreMeasurementState(const MeasurementState& state);

signals:
    // currentUnit and shownUnit were set.
    void unitChanged();

private:
    QImage m_source;
    QImage m_rawGrey;
    int m_zoom = 100;
    int m_referenceWidth = 0;
    mutable quint64 m_statesTaken = 0;
    QString m_currentUnit;
    QString m_shownUnit;
    bool m_unitInCaption = false;
    QString m_scaleEntryInForce;
    QString m_calibrationStatus;
};

} // namespace mensorix
