#pragma once

#include <QString>

class QWidget;

// The help of the "Hilfe" menu: the quick start and the keys, as the README
// gives them, in the interface's language.
namespace mensorix {

// The quick start and the table of keys as rich text.
QString quickStartText();
// Shows them in a window of their own beside the main window (objectName
// "kurzanleitung"), made once and raised on each call.
void showQuickStart(QWidget* mainWindow);
// The program's name and version.
QString aboutText();

} // namespace mensorix
