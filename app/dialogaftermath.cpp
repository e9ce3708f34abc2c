#include "app/dialogaftermath.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QEvent>
#include <QWidget>

namespace {

// A pop-up is a window of its own: a menu's owner is the widget it was opened
// from, a completion list has none but belongs to a completer of the window.
bool openedFrom(const QWidget* popup, const QWidget* window)
{
    for (const QWidget* owner = popup->parentWidget(); owner; owner = owner->parentWidget()) {
        if (owner == window)
            return true;
    }
    for (const QCompleter* completer : window->findChildren<QCompleter*>()) {
        if (completer->popup() == popup)
            return true;
    }
    return false;
}

} // namespace

DialogAftermath::DialogAftermath(QWidget* picture, QObject* parent)
    : QObject(parent)
    , m_picture(picture)
{
    qApp->installEventFilter(this);
}

bool DialogAftermath::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Hide || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || window->windowType() != Qt::Dialog)
        return false;
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (!openedFrom(popup, window))
            break;
        popup->close();
        if (QApplication::activePopupWidget() == popup)
            break;
    }
    if (m_picture)
        m_picture->update();
    return false;
}
