#pragma once

#include "model/measurementlist.h"
#include "tools/hittest.h"
#include "tools/toolhost.h"

#include <QPoint>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace mensorix {

class Session;

// The tool that selects measurements on the picture and moves them: a
// point by its handle, the whole measurement or text label by anything
// else of it, or by the arrow keys. It writes whole table pixels into the
// cells and redraws; the window records each gesture as one undo step.
// Throws ConversionError for cells that are no numbers.
class SelectionTool {
public:
    // style: the fonts and pen the picture is drawn with now.
    SelectionTool(Session& session, ToolHost& host, std::function<MeasurementStyle()> style);

    // The first row of the selected measurement; -1 for none.
    int selectedRow() const { return m_selectedRow; }
    // Selects the measurement the row belongs to, or none.
    void selectRow(int row);
    void clearSelection() { m_selectedRow = -1; }

    // What a press at the display position would grab.
    std::optional<Hit> grabAt(QPoint display) const;
    // Selects what lies under the press, or clears the selection, and starts
    // a drag of it. Returns whether the selection changed.
    bool press(QPoint display);
    // Moves what the press grabbed; shift holds a dragged point at a multiple
    // of 45° to its neighbour.
    void move(QPoint display, bool shift);
    // Ends the drag; returns the name of the step it made, empty when
    // nothing moved. While a point of the reference is dragged, status panel 1
    // shows the calibration before and after.
    QString release(QPoint display, bool shift);
    bool dragging() const { return m_drag.has_value(); }
    // Puts what the drag moved back where it was (Escape). True when there
    // was a drag.
    bool cancelDrag();
    // Moves the selected measurement by table pixels; false without one.
    bool nudge(QPoint tablePixels);

    // The display positions of the selected measurement's handles.
    std::vector<QPoint> handles() const;
    // The display rectangle of the selected measurement, for scrolling it
    // into view.
    std::optional<QRect> selectedArea() const;

    // The names of the steps, in the interface's language: functions, as a
    // constant would be read before the translations are loaded.
    static QString pointStep();
    static QString moveStep();
    static QString deleteStep();
    // Moving the reference, or a point of it, which recalibrates every measurement.
    static QString referenceStep();

private:
    struct Drag {
        QPoint from; // display
        const KindType* type = &unknownKind();
        int firstRow = 0;
        // The dragged point's index, or -1 for the whole measurement.
        int point = -1;
        std::vector<EditablePoint> points;
        std::vector<std::pair<int, int>> cells;
        std::vector<QPoint> cellValues;
        // The group's rows as they were, for Escape.
        std::vector<std::pair<int, std::array<QString, 7>>> rows;
        QPoint lastOffset;
        bool moved = false;
        // Real units per picture pixel when a point of the reference was
        // grabbed; none without a calibration.
        std::optional<double> calibrationBefore;
    };

    const Measurement* selectedMeasurement() const;
    double tableToDisplay() const;
    double displayToTable() const;
    void startDrag(QPoint display, const Measurement& measurement, const Hit& hit);
    void writePoint(const EditablePoint& point, QPoint table);
    void dragTo(QPoint display, bool shift);
    // Real units per picture pixel as the reference's points and real length
    // give them now; none while they give none.
    std::optional<double> calibration() const;
    void showCalibrationChange();

    Session& m_session;
    ToolHost& m_host;
    std::function<MeasurementStyle()> m_style;
    int m_selectedRow = -1;
    std::optional<Drag> m_drag;
    // The margins of the table revision and style hit tests last ran on:
    // every pointer move tests again, and the table rarely changed between.
    mutable std::vector<int> m_margins;
    mutable quint64 m_marginsRevision = ~quint64(0);
    mutable MeasurementStyle m_marginsStyle;
};

// The point moved from `from` to `to` held at a multiple of 45° round the
// neighbour, in table pixels.
QPoint atMultipleOf45(QPoint neighbour, QPoint to);

} // namespace mensorix
