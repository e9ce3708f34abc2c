#pragma once

#include "tools/tool.h"

#include <memory>

namespace mensorix {

class MeasuringTools;

// The counting tool `zaehlen`: each click sets a counting point of the
// current class, with or without a reference (no click of it is ever taken as
// the reference); a click on a point with Shift held removes it.
std::unique_ptr<Tool> makeCountingTool(MeasuringTools& gestures);

} // namespace mensorix
