#pragma once

#include <QIcon>
#include <QString>

namespace mensorix {

// The picture of a tool button of the main window, chosen by the button's
// object name ("oeffnen", "strecke", "ToolButton10", ...). Uses the desktop's
// themed icon where a standard one fits, otherwise a drawn 16x16 picture with a
// brighter variant for the pointer-over state (QIcon::Active). Unknown names
// give an empty icon.
QIcon toolBarIcon(const QString& buttonName);

} // namespace mensorix
