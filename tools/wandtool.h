#pragma once

#include "tools/tool.h"

#include <memory>

namespace mensorix {

class MeasuringTools;
class TracedAreas;

// The wand `zauberstab`: a click traces the object under the pointer as
// ImageJ's wand does, with the session's tolerance and mode, and adds its
// outline as a "Runde Fläche". Shift adds the object to the area of
// TracedAreas::target(), Alt takes it away from it; the result is traced again
// from the joined pixels. A Shift click on an object that neither overlaps
// nor touches that area measures it on its own; an Alt click without such an
// area, or on an object apart from it, changes nothing.
std::unique_ptr<Tool> makeWandTool(MeasuringTools& gestures, std::shared_ptr<TracedAreas> areas);

} // namespace mensorix
