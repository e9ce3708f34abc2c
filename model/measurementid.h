#pragma once

#include <QtGlobal>

namespace mensorix {

// A measurement group's identity: given when a kind is written into a row
// that had none, it goes with the group's texts when rows move up, and ends
// when the kind row is emptied or dropped. 0 is no measurement.
using MeasurementId = quint64;

} // namespace mensorix
