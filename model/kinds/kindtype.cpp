#include "model/kinds/kindtype.h"

namespace mensorix {

KindStyle KindType::style(const Measurement&, bool) const
{
    return {};
}

std::vector<EditablePoint> KindType::editablePoints(
    const MeasurementTable&, const Measurement&) const
{
    return {};
}

void KindType::pointsMoved(MeasurementTable&, int, const NumberTexts&) const { }

} // namespace mensorix
