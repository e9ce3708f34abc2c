#include "session/session.h"

#include "files/colortext.h"
#include "model/measurementkind.h"
#include "session/zoomview.h"

#include <algorithm>

namespace mensorix {

namespace {
// Longer units would crowd the exported and drawn lengths.
constexpr int kUnitLength = 5;
} // namespace

Session::Session(const QString& programDirectory, NumberTexts numberTexts)
    : files(programDirectory)
    , numbers(numberTexts)
{
}

Session::Session(ProgramFiles programFiles, NumberTexts numberTexts)
    : files(std::move(programFiles))
    , numbers(numberTexts)
{
}

void Session::startImage(QImage decoded, QImage rawGrey)
{
    tools.lastDrawnEnd = QPoint(0, 0);
    tools.segmentOpen = false;
    clearMeasurements();
    setCalibrationInForce(QString(), QString());
    m_source = std::move(decoded);
    m_rawGrey = rawGrey.size() == m_source.size() ? std::move(rawGrey) : QImage();
    m_zoom = 100;
    // The table is empty: nothing is counted in the earlier width any more.
    if (m_referenceWidth != 0)
        m_referenceWidth = m_source.width();
    renderer.startImage(m_source);
}

QSize Session::displaySize() const
{
    return hasImage() ? mensorix::displaySize(m_source.size(), m_zoom) : QSize();
}

void Session::startRedraw(int zoomPercent)
{
    table.recompute(numbers);
    m_zoom = zoomPercent;
    renderer.dropTransientDrawing();
}

void Session::startRegionPasses(QSize viewSize)
{
    renderer.startRedraw(mensorix::displaySize(m_source.size(), kMaximumZoom), viewSize);
}

void Session::drawRegion(const RenderInputs& inputs, const QRect& area, const Renderer::Show& show)
{
    renderer.drawRegion(m_source, table, numbers, inputs, area, show);
}

void Session::setCalibrationInForce(const QString& scaleEntry, const QString& status)
{
    m_scaleEntryInForce = scaleEntry;
    m_calibrationStatus = status;
}

void Session::clearMeasurements()
{
    // Row 0 holds the column headers, so clearing starts at row 1.
    for (int row = 1; row < table.rows(); ++row)
        table.clearRow(row);
    table.setRows(MeasurementTable::MinimumRows);
}

void Session::setReferenceWidth(int width)
{
    m_referenceWidth = width;
}

int Session::ensureReferenceWidth()
{
    if (hasImage())
        setReferenceWidth(m_source.width());
    return m_referenceWidth;
}

void Session::setUnit(const QString& unit)
{
    m_currentUnit = unit.left(kUnitLength);
    m_shownUnit = m_currentUnit;
    m_unitInCaption = true;
    emit unitChanged();
}

void Session::setCalibratedUnit(const QString& typed)
{
    m_currentUnit = typed.left(kUnitLength);
    m_shownUnit = typed;
    m_unitInCaption = true;
    table.setRealLengthHeader(typed);
    emit unitChanged();
}

RenderInputs Session::renderInputs(bool scaleBarRefused) const
{
    RenderInputs inputs;
    inputs.zoomPercent = m_zoom;
    inputs.lineWidth = drawing.lineWidth;
    inputs.whiteLabelBackground = drawing.whiteLabelBackground;
    inputs.showReference = drawing.showReference;
    inputs.measurementColor = colorFromValue(measurementColor);
    inputs.scaleBarText = scaleBarRefused ? QStringLiteral("0") : scaleBarText;
    inputs.unit = m_currentUnit;
    inputs.referenceWidth = m_referenceWidth;
    inputs.textLabelFont = drawing.textLabelFont;
    inputs.textLabelColor = textLabelColor;
    inputs.defaultLabelFont = drawing.defaultLabelFont;
    inputs.scaleBarStyle = drawing.scaleBarStyle;
    inputs.classes = classes;
    return inputs;
}

MeasurementState Session::measurementState() const
{
    ++m_statesTaken;
    MeasurementState state;
    state.ids.reserve(table.rows() - 1);
    for (int row = 1; row < table.rows(); ++row) {
        std::array<QString, MeasurementTable::ColumnCount> cells;
        for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
            cells[column] = table.cell(column, row);
        const MeasurementTable::GroupIdentity identity = table.groupIdentity(row);
        state.ids.append(identity.id);
        if (!identity.name.isEmpty() || !identity.className.isEmpty())
            state.identities.append({ row - 1, identity.id, identity.name, identity.className });
        state.rows.append(cells);
    }
    state.referenceWidth = m_referenceWidth;
    state.unit = m_currentUnit;
    state.shownUnit = m_shownUnit;
    state.column6Header = table.cell(RealLength, 0);
    state.scaleBarText = scaleBarText;
    return state;
}

void Session::restoreMeasurementState(const MeasurementState& state)
{
    tools = ToolState {};
    markedRow = -1;
    table.setRows(std::max<int>(MeasurementTable::MinimumRows, int(state.rows.size()) + 1));
    for (int row = 1; row < table.rows(); ++row) {
        for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
            table.setCell(
                column, row, row - 1 < state.rows.size() ? state.rows[row - 1][column] : QString());
    }
    // Groups the state names nothing of keep the ids the table gave them.
    std::vector<MeasurementTable::GroupIdentity> identities(size_t(table.rows()));
    for (int row = 1; row < table.rows() && row - 1 < state.ids.size(); ++row)
        identities[size_t(row)].id = state.ids[row - 1];
    for (const MeasurementIdentity& identity : state.identities) {
        if (identity.row >= 0 && identity.row + 1 < table.rows())
            identities[size_t(identity.row + 1)]
                = { identity.id != 0 ? identity.id : identities[size_t(identity.row + 1)].id,
                      identity.name, identity.className };
    }
    table.restoreIdentities(identities);
    table.setCell(RealLength, 0, state.column6Header);
    m_referenceWidth = state.referenceWidth;
    m_currentUnit = state.unit;
    m_shownUnit = state.shownUnit;
    m_unitInCaption = true;
    scaleBarText = state.scaleBarText;
    emit unitChanged();
}

} // namespace mensorix
