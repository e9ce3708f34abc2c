#include "analysis/measurementchoice.h"

namespace mensorix {

namespace {

using C = ResultColumn;
using G = MeasurementGroup;

} // namespace

const char* measurementGroupKey(MeasurementGroup group)
{
    static const char* const keys[kMeasurementGroupCount]
        = { "area", "mean", "standard", "modal", "min", "centroid", "center", "perimeter",
              "bounding", "fit", "shape", "feret", "integrated", "median", "skewness", "kurtosis" };
    return keys[int(group)];
}

std::vector<ResultColumn> groupColumns(MeasurementGroup group)
{
    switch (group) {
    case G::Area:
        return { C::Area };
    case G::Mean:
        return { C::Mean };
    case G::Standard:
        return { C::StdDev };
    case G::Modal:
        return { C::Mode };
    case G::Min:
        return { C::Min, C::Max };
    case G::Centroid:
        return { C::X, C::Y };
    case G::Center:
        return { C::XM, C::YM };
    case G::Perimeter:
        return { C::Perim };
    case G::Bounding:
        return { C::BX, C::BY, C::Width, C::Height };
    case G::Fit:
        return { C::Major, C::Minor, C::Angle };
    case G::Shape:
        return { C::Circ, C::AR, C::Round, C::Solidity };
    case G::Feret:
        return { C::Feret, C::FeretX, C::FeretY, C::FeretAngle, C::MinFeret };
    case G::Integrated:
        return { C::IntDen, C::RawIntDen };
    case G::Median:
        return { C::Median };
    case G::Skewness:
        return { C::Skew };
    case G::Kurtosis:
        return { C::Kurt };
    }
    return {};
}

MeasurementChoice::MeasurementChoice()
{
    for (const G group : { G::Area, G::Mean, G::Min })
        set(group, true);
}

MeasurementChoice MeasurementChoice::everything()
{
    MeasurementChoice choice;
    choice.m_chosen.fill(true);
    return choice;
}

bool MeasurementChoice::shows(ResultColumn column, SelectionKind kind) const
{
    if (column == C::Length && isLine(kind))
        return true;
    if (column == C::Angle && (kind == SelectionKind::StraightLine || kind == SelectionKind::Angle))
        return true;
    for (int g = 0; g < kMeasurementGroupCount; ++g) {
        if (!m_chosen[std::size_t(g)])
            continue;
        for (const ResultColumn shown : groupColumns(G(g)))
            if (shown == column)
                return true;
    }
    return false;
}

} // namespace mensorix
