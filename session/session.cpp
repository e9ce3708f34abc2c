#include "session/session.h"

#include "model/measurementkind.h"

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

void Session::startImage(QImage decoded)
{
    tools.lastDrawnEnd = QPoint(0, 0);
    tools.segmentOpen = false;
    clearMeasurements();
    m_source = std::move(decoded);
    display = DisplayBitmap {};
    display.image = m_source;
}

void Session::clearMeasurements()
{
    for (int row = 1; row < table.rows(); ++row)
        table.clearRow(row);
    table.setRows(MeasurementTable::MinimumRows);
}

void Session::setReferenceWidth(int displayWidth)
{
    m_referenceWidth = displayWidth;
}

int Session::ensureReferenceWidth(int displayWidth)
{
    if (m_referenceWidth == 0)
        setReferenceWidth(displayWidth);
    return m_referenceWidth;
}

void Session::setUnit(const QString& unit)
{
    m_currentUnit = unit.left(kUnitLength);
    m_shownUnit = m_currentUnit;
    emit unitChanged();
}

void Session::setCalibratedUnit(const QString& typed)
{
    m_currentUnit = typed.left(kUnitLength);
    m_shownUnit = typed;
    table.setRealLengthHeader(typed);
    emit unitChanged();
}

} // namespace mensorix
