/*
 * Hands a file's URL to the opener that was set, or to QDesktopServices while there is none.
 */
#include "app/desktopopener.h"

#include <QDesktopServices>

namespace mensorix {

namespace {
DesktopOpener& opener()
{
    static DesktopOpener instance;
    return instance;
}
} // namespace

void setDesktopOpener(DesktopOpener value)
{
    opener() = std::move(value);
}

bool openOnDesktop(const QUrl& file)
{
    return opener() ? opener()(file) : QDesktopServices::openUrl(file);
}

} // namespace mensorix
