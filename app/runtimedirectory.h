#pragma once

#include <QByteArray>

namespace mensorix {

// Without XDG_RUNTIME_DIR (cron jobs, clusters, su) Qt warns on standard error
// and picks a folder itself. This picks one before Qt asks: "runtime-UID" in
// the temporary folder, made private to the user, or a fresh private folder
// beside it when that one belongs to someone else or cannot be made so.
// Sets the variable and returns the folder; changes nothing and returns it
// when the variable is already set. Call before the application object.
QByteArray ensureRuntimeDirectory();

} // namespace mensorix
