// The class panel's place in the window: the right column, the status bar,
// the keys 1 to 9 on the picture and the picture's context menu "Klasse".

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
    m_classPanel = new ClassPanel(*m_session, *m_document, column, this);
    return m_classPanel->box;
}

int TForm1::selectedMeasurementRow() const
{
    const int selected = m_toolbox->selection().selectedRow();
    if (selected >= 2)
        return selected;
    // A row the user marked in the table, while it is framed.
    if (m_framesMarkedRow && m_session->markedRow >= 2)
        return m_session->table.groupFirstRow(m_session->markedRow);
    return -1;
}

void TForm1::connectClassPanel()
{
    status->addPermanentWidget(m_classPanel->status);
    for (QObject* picture : { static_cast<QObject*>(Image1), static_cast<QObject*>(scroller),
             static_cast<QObject*>(scroller->viewport()) })
        m_classPanel->watchKeys(picture);
    m_classPanel->setSelectedRow([this] { return selectedMeasurementRow(); });
}

void TForm1::showClassesOfMeasurements()
{
    m_classPanel->measurementsRestored();
}
