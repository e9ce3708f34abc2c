/*
 * Keeps the mark as a dynamic property on the field itself and shows it as a light red background.
 */
#include "app/refusedfield.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace mensorix {

namespace {
const char* const kRefused = "refused";
}

void markRefused(QWidget* field, bool refused)
{
    // A property never set reads as false, so clearing an unmarked field leaves its palette alone.
    if (isMarkedRefused(field) == refused)
        return;
    field->setProperty(kRefused, refused);
    QPalette palette = field->palette();
    // Clearing the mark sets an empty palette, which lets the inherited colours through again.
    if (refused)
        palette.setColor(QPalette::Base, QColor(255, 200, 200));
    else
        palette = QPalette();
    field->setPalette(palette);
}

bool isMarkedRefused(const QWidget* field)
{
    return field->property(kRefused).toBool();
}

} // namespace mensorix
