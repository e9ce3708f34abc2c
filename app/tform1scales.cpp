// The main window's scale list and status bar follow the calibration in force.
#include "app/tform1.h"

#include <QLabel>
#include <QListWidget>

using namespace mensorix;

void TForm1::showCalibrationInForce()
{
    const QString& entry = m_session->scaleEntryInForce();
    // A scale deleted since, which undo may bring back into force, is named nowhere.
    const bool gone
        = !entry.isEmpty() && entry != kNewReferenceEntry && !m_session->scales.findLast(entry);
    const auto entryOf = [this](int row) {
        const QListWidgetItem* item = massstabsliste->item(row);
        const QVariant own = item->data(Qt::UserRole);
        return own.isValid() ? own.toString() : item->text();
    };
    // Of several equal names the one marked stays, else the last, which choosing applies.
    int row = -1;
    if (!gone && !entry.isEmpty()) {
        const int current = massstabsliste->currentRow();
        if (current >= 0 && entryOf(current) == entry)
            row = current;
        for (int i = massstabsliste->count() - 1; row < 0 && i >= 0; --i) {
            if (entryOf(i) == entry)
                row = i;
        }
    }
    {
        const QSignalBlocker noHandler(massstabsliste);
        massstabsliste->setCurrentRow(row);
    }
    m_scaleInForce->setText(gone ? QString() : m_session->calibrationStatus());
}
