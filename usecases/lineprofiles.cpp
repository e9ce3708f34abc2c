#include "usecases/lineprofiles.h"

#include "calibration/filecalibration.h"
#include "model/measurementkind.h"
#include "output/measurementshapes.h"
#include "session/session.h"

namespace mensorix {

namespace {

std::optional<SelectionKind> lineKind(const MeasurementShape& shape)
{
    if (shape.points.size() < 2)
        return std::nullopt;
    if (shape.kind == kindReference || shape.kind == kindSeparateSegment)
        return SelectionKind::StraightLine;
    // The ROI export writes a chain as a polyline, one segment or more.
    if (shape.kind == kindConnectedSegments)
        return SelectionKind::Polyline;
    return std::nullopt;
}

} // namespace

LineProfiles::LineProfiles() = default;
LineProfiles::~LineProfiles() = default;

std::optional<MeasurementProfile> LineProfiles::start(const Session& session, int selectedRow)
{
    m_followedRow = -1;
    return follow(session, selectedRow);
}

void LineProfiles::releaseSamples()
{
    m_samples.reset();
    m_samplesKey = 0;
}

std::optional<MeasurementProfile> LineProfiles::follow(const Session& session, int selectedRow)
{
    if (!session.hasImage())
        return std::nullopt;
    const std::vector<MeasurementShape> shapes
        = measurementShapes(session.table, session.currentUnit(), session.numbers);
    const MeasurementShape* selected = nullptr;
    const MeasurementShape* followed = nullptr;
    const MeasurementShape* last = nullptr;
    for (const MeasurementShape& shape : shapes) {
        if (!lineKind(shape))
            continue;
        if (shape.firstRow == selectedRow)
            selected = &shape;
        if (shape.firstRow == m_followedRow)
            followed = &shape;
        last = &shape;
    }
    const MeasurementShape* chosen = selected ? selected : followed ? followed : last;
    if (!chosen) {
        m_followedRow = -1;
        return std::nullopt;
    }
    m_followedRow = chosen->firstRow;
    const QImage& picture = session.measuringSamples();
    if (!m_samples || m_samplesKey != picture.cacheKey()) {
        m_samples = std::make_unique<PictureSamples>(picture);
        m_samplesKey = picture.cacheKey();
    }
    // Table points are the opened picture's pixels, as the ROI export writes them.
    const Selection line { *lineKind(*chosen), { chosen->points.cbegin(), chosen->points.cend() } };
    const std::optional<double> pixelSize = calibratedPixelSize(session);
    return MeasurementProfile { chosen->firstRow, shapeName(*chosen),
        lineProfile(*m_samples, line, pixelSize.value_or(1.0),
            pixelSize ? session.currentUnit() : QStringLiteral("px")) };
}

} // namespace mensorix
