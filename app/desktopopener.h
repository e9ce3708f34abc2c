#pragma once

#include <QUrl>
#include <functional>

namespace mensorix {

// Opens a written file with the program the desktop has for it; false when
// none could be started. Tests replace the opener.
using DesktopOpener = std::function<bool(const QUrl& file)>;
void setDesktopOpener(DesktopOpener opener);
bool openOnDesktop(const QUrl& file);

} // namespace mensorix
