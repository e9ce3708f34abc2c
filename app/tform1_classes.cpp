// The class panel's place in the window: the right column, the status bar,
// the keys 1 to 9 on the picture and the picture's context menu "Klasse".

#include "app/classpanel.h"
#include "app/handlerguard.h"
#include "app/imagecontrol.h"
#include "app/tform1.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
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

    // On the picture, once there are classes: the measurement under the
    // pointer, else the selected one, gets the class chosen.
    auto* menu = new QMenu(tr("&Klasse"), PopupMenu1);
    menu->setObjectName(QStringLiteral("klassemenue"));
    QAction* entry = PopupMenu1->addMenu(menu);
    entry->setObjectName(QStringLiteral("Klasse1"));
    entry->setVisible(false);
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this, entry] {
        entry->setVisible(massstaberkennen1->isVisible() && m_session->classes.count() > 1);
    });
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        for (int index = 0; index < m_session->classes.count(); ++index) {
            QAction* choice = menu->addAction(index == 0
                    ? QCoreApplication::translate("ClassList", "Ohne Klasse")
                    : m_session->classes.name(index));
            choice->setObjectName(QStringLiteral("klasse%1").arg(index));
            connect(choice, &QAction::triggered, this, [this, index] { classFromMenu(index); });
        }
    });
}

void TForm1::classFromMenu(int index)
{
    guarded(this, [&] {
        int row = -1;
        if (const std::optional<Hit> hit
            = m_toolbox->selection().grabAt(m_classPanel->contextMenuAt()))
            row = hit->firstRow;
        if (row < 2)
            row = selectedMeasurementRow();
        if (row >= 2)
            m_classPanel->editing().assign(row, index);
        m_classPanel->updateStatus();
    });
}

void TForm1::adoptImportedClasses(const std::vector<MeasurementClass>& classes)
{
    m_classPanel->editing().adoptClassesOfMeasurements(classes);
    m_classPanel->showClasses();
}

void TForm1::showClassesOfMeasurements()
{
    m_classPanel->measurementsRestored();
}
