#include "app/handlerguard.h"
#include "app/refusedfield.h"
#include "app/scalepanel.h"
#include "app/tform1.h"
#include "calibration/scalestore.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>

using namespace mensorix;

void TForm1::showScaleStore()
{
    m_scalePanel->showStore();
}

void TForm1::showScaleLibrary(int selectedIndex)
{
    m_scalePanel->showLibrary(selectedIndex);
}

// ---------------------------------------------------------------- scale library

void TForm1::massstabloeschenClick()
{
    guarded(this, [this] {
        QListWidgetItem* selected = massstabsliste->currentItem();
        if (!selected || !selected->isSelected()
            || ScalePanel::entryOf(*selected) == kNewReferenceEntry)
            return;
        // Other windows share the library and no undo brings a scale back.
        if (askQuestion(this, tr("Maßstab „%1“ löschen?").arg(selected->text()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
            return;
        const QString removed = selected->text();
        if (!m_session->scales.removeFirst(removed))
            return;
        delete massstabsliste->takeItem(massstabsliste->row(selected));
        massstabsliste->setCurrentRow(-1);
        showScaleStore();
        // Afterwards no entry is marked, and the status bar no longer names the
        // scale; the calibration it gave stays.
        m_session->setCalibrationInForce(QString(),
            m_session->scaleEntryInForce() == removed ? QString() : m_session->calibrationStatus());
        showCalibrationInForce();
        // Gone from the file at once, as a stored one comes into it; the list then
        // shows what the file holds.
        keepScaleLibrary(*m_session);
        showScaleLibrary(-1);
    });
    m_editing->storedScaleRemoved();
}

void TForm1::massstabChange()
{
    m_editing->typeScaleBarLength(massstab->text(), [this] { return scaleBarLengthTaken(); });
}

void TForm1::massstabExit()
{
    m_editing->leaveScaleBarLength();
}

void TForm1::scaleBarTextChanged()
{
    const QSignalBlocker noHandler(massstab);
    massstab->setText(m_session->scaleBarText);
}

bool TForm1::scaleBarLengthTaken()
{
    double length = -1;
    try {
        length = m_session->numbers.toTypedReal(massstab->text());
    } catch (const ConversionError&) {
    }
    markRefused(massstab, !(length >= 0));
    if (length >= 0)
        return true;
    // The text stays for the user to mend; nothing is dropped or changed.
    showMessage(this,
        tr("Die Länge des Maßstabsbalkens \u201E%1\u201C ist keine Zahl. Bitte geben "
           "Sie eine Zahl wie 10 oder 2,5 ein.")
            .arg(quotedInput(massstab->text())));
    return false;
}

// ---------------------------------------------------------------- calibration

void TForm1::calibrationAccepted(const QString& length, const QString& unit, const QString& name)
{
    m_stateBeforeFoundBar.reset();
    m_editing->acceptCalibration(length, unit, name);
}

void TForm1::calibrationAbandoned()
{
    // A found bar changed nothing the user had; a drawn reference is dropped.
    m_editing->abandonCalibration(std::exchange(m_stateBeforeFoundBar, {}));
}

void TForm1::calibrationEnded(bool calibrated)
{
    if (calibrated)
        showCalibrationInForce();
    else
        referenceWidthChanged();
    show();
}

void TForm1::scaleStored(const QString& name)
{
    showScaleLibrary(-1);
    const QList<QListWidgetItem*> matches = massstabsliste->findItems(name, Qt::MatchExactly);
    // A library whose line count is no multiple of three lists no name here.
    if (matches.isEmpty())
        return;
    const QSignalBlocker noHandler(massstabsliste);
    massstabsliste->setCurrentItem(matches.constLast());
}

void TForm1::massstabslisteClick()
{
    m_editing->chooseScale([this] { m_opening->applyChosenScale(); });
}
