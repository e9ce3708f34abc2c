#include "app/classpanel.h"
#include "app/desktopopener.h"
#include "app/dialogs/tform2.h"
#include "app/dialogs/tform3.h"
#include "app/handlerguard.h"
#include "app/imagecontrol.h"
#include "app/numbercelldelegate.h"
#include "app/oversizedquestion.h"
#include "app/refusedfield.h"
#include "app/scalebarstylebox.h"
#include "app/shortcutkey.h"
#include "app/tform1.h"
#include "app/tform1texts.h"
#include "app/workprogress.h"
#include "batch/batchrun.h"
#include "calibration/calibration.h"
#include "calibration/filecalibration.h"
#include "calibration/scaleselection.h"
#include "files/colortext.h"
#include "files/filecalibrationsetting.h"
#include "files/savedsize.h"
#include "files/scalebarstylefile.h"
#include "files/scalewidths.h"
#include "files/settingsfile.h"
#include "files/textfile.h"
#include "labels/textlabel.h"
#include "model/arithmetic.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/typedcell.h"
#include "output/clipboardtext.h"
#include "output/csvexport.h"
#include "output/lengthexport.h"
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

using namespace mensorix;

// ---------------------------------------------------------------- image and view

void TForm1::ffnen1Click()
{
    guarded(this, [this] {
        if (!confirmDiscardMeasurements())
            return;
        open->setFileMode(QFileDialog::ExistingFile);
        open->setNameFilter(kImageOpenFilter);
        open->selectFile(QString());
        if (open->exec() != QDialog::Accepted || open->selectedFiles().isEmpty())
            return;
        openImage(open->selectedFiles().constFirst());
    });
}

void TForm1::openImageFromFile(const QString& path)
{
    guarded(this, [this, &path] {
        if (confirmDiscardMeasurements())
            openImage(path);
    });
}

void TForm1::openImage(const QString& path)
{
    const std::optional<OversizedPictures> oversized = askOpeningOversized(this, path);
    if (!oversized)
        return;
    std::unique_ptr<WorkProgress> progress;
    const QSize size = imageFileSize(path);
    if (qint64(size.width()) * size.height() >= WorkProgress::largePicturePixels())
        progress = std::make_unique<WorkProgress>(this, tr("Das Bild wird geöffnet ..."));
    const FileCalibration fromFile
        = openImageFile(*m_session, path, CheckBoxDateikalibrierung->isChecked(), *oversized);
    m_scaleFits.clear();
    // A new image is a new piece of work.
    m_document->imageOpened(path);
    enableImageControls();
    {
        // A redraw at 100 % would only be replaced by the picture below.
        const QSignalBlocker noRedraw(track);
        track->setValue(100);
    }
    GroupBox1->setTitle(zoomCaption(100));
    // The picture as opened; it is drawn when it comes into view.
    m_session->renderer.showPlainPicture();
    Image1->startPicture(m_session->displaySize());
    m_session->renderer.dropTransientDrawing();
    if (needsPageWidthView(m_session->displaySize(), scroller->size()))
        fitPageView();
    showMeasurementPage();
    if (!applyFileCalibration(fromFile))
        applySelectedScale();
    m_document->startWork();
    if (!fromFile.problem.isEmpty())
        showMessage(this, fileCalibrationProblemMessage(path, fromFile.problem));
}

bool TForm1::applyFileCalibration(const FileCalibration& calibration)
{
    if (!calibration.pixelSize || !Image1->hasPicture())
        return false;
    applyFilePixelSize(*m_session, *calibration.pixelSize);
    referenceWidthChanged();
    Referenzstreckeanzeigen->setChecked(false);
    redrawPicture();
    // No stored scale is in force.
    m_session->setCalibrationInForce(
        QString(), filePixelSizeStatus(*m_session, *calibration.pixelSize));
    showCalibrationInForce();
    return true;
}

void TForm1::enableImageControls()
{
    track->setEnabled(true);
    for (QAction* action : imageActions())
        action->setEnabled(true);
    for (QAction* action : { ROIexport1, ROIimport1, GeoJSONexport1, GeoJSONimport1 })
        action->setEnabled(true);
    Speichern1->setEnabled(true);
}

RenderInputs TForm1::renderInputs() const
{
    // A refused length draws no bar until it is mended; the field shows why.
    return m_session->renderInputs(isMarkedRefused(massstab));
}

void TForm1::balkenstilChange()
{
    m_session->drawing.scaleBarStyle = balkenstil->style();
    guarded(this, [this] {
        // Kept at once: a terminal batch started now stamps in this style too.
        writeScaleBarStyle(m_session->files.path(kScaleBarStyleFileName), balkenstil->style());
    });
    bmpaktualisieren();
}

void TForm1::bmpaktualisieren()
{
    guarded(this, [this] { redrawPicture(); });
}

void TForm1::redrawPicture()
{
    drawPicture();
    m_document->keepForRecovery();
}

void TForm1::drawPicture()
{
    if (!m_session->hasImage())
        return;
    m_session->startRedraw(track->value());
    Image1->startPicture(m_session->displaySize());
    // The view as the picture's new size leaves it.
    m_session->startRegionPasses(scroller->viewport()->size());
    drawRegion(Image1->visibleArea());
    showMarkedMeasurement();
    m_toolbox->paintOverlay();
    updateStatistics();
    m_classPanel->updateStatus();
}

void TForm1::drawRegion(const QRect& area)
{
    m_session->drawRegion(renderInputs(), area,
        [this](const QImage& pixels, QPoint origin) { Image1->showRegion(pixels, origin); });
}

void TForm1::trackChange()
{
    guarded(this, [this] {
        // The caption tells the slider's value, drawn or not.
        GroupBox1->setTitle(zoomCaption(track->value()));
        // The zoom is not part of what the recovery file keeps.
        drawPicture();
    });
}

void TForm1::zoomTo(int percent)
{
    {
        const QSignalBlocker noHandler(track);
        track->setValue(percent);
    }
    GroupBox1->setTitle(zoomCaption(track->value()));
    drawPicture();
}

void TForm1::ansicht100vhClick()
{
    guarded(this, [this] { zoomTo(100); });
}

void TForm1::ansichtseitenbreiteClick()
{
    guarded(this, [this] { fitPageView(); });
}

void TForm1::fitPageView()
{
    if (m_session->hasImage())
        zoomTo(pageFitZoom(TabSheet1->size(), m_session->source().size()));
}

void TForm1::TabSheet1Show()
{
    guarded(this, [this] { measurementPageShown(); });
}

void TForm1::measurementPageShown()
{
    if (!m_session->table.cell(1, 1).isEmpty())
        redrawPicture();
}

void TForm1::showMeasurementPage()
{
    if (PageControl1->currentWidget() == TabSheet1)
        return;
    {
        const QSignalBlocker noHandler(PageControl1);
        PageControl1->setCurrentWidget(TabSheet1);
    }
    measurementPageShown();
}
