// The main window's search for the scale bar burnt into the picture.
#include "app/dialogs/tform2.h"
#include "app/handlerguard.h"
#include "app/tform1.h"
#include "calibration/barreference.h"

#include <QMenu>
#include <QPushButton>

using namespace mensorix;

void TForm1::buildScaleBarFinding(QWidget* column)
{
    massstaberkennen = new QPushButton(tr("Maßstab im Bild erkennen"), column);
    massstaberkennen->setObjectName(QStringLiteral("massstaberkennen"));
    connect(massstaberkennen, &QPushButton::clicked, this, &TForm1::massstaberkennenClick);
    // Shown in the picture's context menu only, not in the table's.
    massstaberkennen1 = PopupMenu1->addAction(tr("Maßstab im Bild &erkennen"));
    massstaberkennen1->setObjectName(QStringLiteral("massstaberkennen1"));
    massstaberkennen1->setVisible(false);
    connect(massstaberkennen1, &QAction::triggered, this, &TForm1::massstaberkennenClick);
}

void TForm1::massstaberkennenClick()
{
    guarded(this, [this] {
        // One calibration at a time: an open dialog keeps its reference.
        if (!m_session->hasImage() || m_form2->isVisible())
            return;
        const std::optional<FoundScaleBar> found = findScaleBar(m_session->source());
        if (!found) {
            showMessage(this, tr("Im Bild wurde kein Maßstabsbalken gefunden."));
            return;
        }
        m_stateBeforeFoundBar = m_session->measurementState();
        placeReferenceAlong(*m_session, found->bar.start(), found->bar.end());
        referenceWidthChanged();
        if (found->label) {
            const ProposedCalibration proposal = proposedCalibration(*m_session, *found->label);
            m_form2->propose(proposal.length, proposal.unit);
        }
        showCalibrationDialog();
    });
}
