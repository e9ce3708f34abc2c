#include "app/handlerguard.h"
#include "app/tform1.h"
#include "app/tform1texts.h"
#include "output/measuredimage.h"
#include "output/measuredimagebands.h"
#include "output/quotientreport.h"
#include "output/statistics.h"
#include "session/imageopening.h"
#include "session/zoomview.h"
#include "tools/measuringtools.h"
#include "tools/rowselection.h"
#include "tools/selectiontool.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QUrlQuery>
#include <QWheelEvent>
#include <new>

using namespace mensorix;

// ---------------------------------------------------------------- measurement files

QString TForm1::recoveryDirectory()
{
    return defaultRecoveryDirectory();
}

void TForm1::offerRecovery()
{
    guarded(this, [this] { m_document->offerRecovery(); });
}

bool TForm1::hasUnsavedWork() const
{
    try {
        return m_document->hasUnsavedWork();
    } catch (const std::bad_alloc&) {
        // Without the memory to compare the table with the saved one, it counts
        // as unsaved: the user is asked rather than the work dropped.
        return true;
    }
}

bool TForm1::confirmDiscardMeasurements()
{
    if (!hasUnsavedWork())
        return true;
    switch (askQuestion(this, tr("Die Messungen wurden nicht gespeichert. Speichern?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save)) {
    case QMessageBox::Save:
        return saveMeasurements();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void TForm1::Messungenspeichern1Click()
{
    guarded(this, [this] { saveMeasurements(); });
}

bool TForm1::saveMeasurements()
{
    if (!m_session->hasImage())
        return false;
    const QString chosen = askSaveFileName(SaveDialog::Purpose::Measurements,
        { measurementFileFilter() }, 0, imageBaseName() + QStringLiteral(".mxm"));
    if (chosen.isEmpty())
        return false;
    const QString path = measurementFilePath(chosen);
    if (!SaveDialog::mayReplace(this, chosen, path))
        return false;
    m_document->save(path);
    return true;
}

void TForm1::Messungenoeffnen1Click()
{
    guarded(this, [this] {
        if (!confirmDiscardMeasurements())
            return;
        open->setFileMode(QFileDialog::ExistingFile);
        open->setNameFilter(measurementFileFilter());
        open->selectFile(QString());
        const bool chosen = open->exec() == QDialog::Accepted && !open->selectedFiles().isEmpty();
        open->setNameFilter(kImageOpenFilter);
        if (chosen)
            m_document->open(open->selectedFiles().constFirst());
    });
}

bool TForm1::askYesNo(const QString& question, bool defaultYes)
{
    return askQuestion(this, question, QMessageBox::Yes | QMessageBox::No,
               defaultYes ? QMessageBox::Yes : QMessageBox::No)
        == QMessageBox::Yes;
}

void TForm1::tellUser(const QString& message)
{
    showMessage(this, message);
}

QString TForm1::chooseImageFile()
{
    open->setFileMode(QFileDialog::ExistingFile);
    open->setNameFilter(kImageOpenFilter);
    open->selectFile(QString());
    if (open->exec() != QDialog::Accepted || open->selectedFiles().isEmpty())
        return QString();
    return open->selectedFiles().constFirst();
}

namespace {
// The scale-bar caption until a unit is set.
QString captionWithoutUnit()
{
    return QCoreApplication::translate("TForm1", "Maßstabsbalken  []");
}
} // namespace

void TForm1::showMeasurements()
{
    {
        const QSignalBlocker noHandler(massstab);
        massstab->setText(m_session->scaleBarText);
    }
    // A unit put back captions the field through Session::unitChanged; before
    // any unit the caption names none.
    if (!m_session->unitInCaption())
        GroupBox5->setTitle(captionWithoutUnit());
    referenceWidthChanged();
    showCalibrationInForce();
    showClassesOfMeasurements();
}

void TForm1::reportingFailures(const std::function<void()>& step)
{
    guarded(this, step);
}

void TForm1::savedChanged()
{
    updateWindowTitle();
}
