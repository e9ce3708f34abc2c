#pragma once

#include <QByteArray>

namespace mensorix {

// Started without HOME (a service, a job run as root) Qt takes "/" for the
// user's home, and the recovery files would land in "/.local/share". This sets
// HOME to the home folder of the account the program runs for, before Qt asks.
// Changes nothing when HOME is set or the account names no folder. Returns
// HOME as it is afterwards. Call before the application object.
QByteArray ensureHomeDirectory();

} // namespace mensorix
