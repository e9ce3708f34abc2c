#pragma once

class QWidget;

namespace mensorix {

// Marks an input field whose text was refused, so the user sees where to look;
// the message box names it. The mark goes when the text is taken.
void markRefused(QWidget* field, bool refused);
bool isMarkedRefused(const QWidget* field);

} // namespace mensorix
