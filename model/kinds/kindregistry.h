#pragma once

#include "model/kinds/kindtype.h"

#include <memory>

namespace mensorix {

// Each kind's class, made once for the registry.
std::unique_ptr<KindType> makeReferenceKind();
std::unique_ptr<KindType> makeSeparateSegmentKind();
std::unique_ptr<KindType> makeConnectedSegmentsKind();
std::unique_ptr<KindType> makePolygonAreaKind();
std::unique_ptr<KindType> makeRoundAreaKind();
std::unique_ptr<KindType> makeAngleKind();
std::unique_ptr<KindType> makeArrowKind();
std::unique_ptr<KindType> makeTextKind();
std::unique_ptr<KindType> makeCountPointKind();

} // namespace mensorix
