// The class panel's place in the window: the right column, the status bar and
// the keys 1 to 9 on the picture.

#include "app/classpanel.h"
#include "app/imagecontrol.h"
#include "app/tform1.h"

#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QStatusBar>

using namespace mensorix;

QWidget* TForm1::buildClassPanel(QWidget* column)
{
    m_classPanel = new ClassPanel(*m_session, column, this);
    return m_classPanel->box;
}

void TForm1::connectClassPanel()
{
    status->addPermanentWidget(m_classPanel->status);
    for (QObject* picture : { static_cast<QObject*>(Image1), static_cast<QObject*>(scroller),
             static_cast<QObject*>(scroller->viewport()) })
        m_classPanel->watchKeys(picture);
}
