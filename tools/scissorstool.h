#pragma once

#include "tools/tool.h"

#include <memory>

namespace mensorix {

class MeasuringTools;
class TracedAreas;

// The edge-following scissors `kantenschere`: a click places the start, the
// outline then follows the strongest edges from the last fixed point to the
// pointer, drawn over the picture as it moves; a click fixes a point, a double
// click or a click on the start closes the outline along the edges back to the
// start and adds it as a "Runde Fläche", Escape gives it up. Another measuring
// tool closes it as a double click would, the selection tool gives it up.
std::unique_ptr<Tool> makeScissorsTool(
    MeasuringTools& gestures, std::shared_ptr<TracedAreas> areas);

} // namespace mensorix
