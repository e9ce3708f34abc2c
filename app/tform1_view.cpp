#include "app/classpanel.h"
#include "app/handlerguard.h"
#include "app/imagecontrol.h"
#include "app/refusedfield.h"
#include "app/scalebarstylebox.h"
#include "app/scalepanel.h"
#include "app/tform1.h"
#include "app/tform1texts.h"
#include "app/tracingoptionsbar.h"
#include "app/workprogress.h"
#include "batch/batchrun.h"
#include "session/zoomview.h"
#include "usecases/programstart.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QScrollArea>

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
        m_opening->open(open->selectedFiles().constFirst());
    });
}

void TForm1::openImageFromFile(const QString& path)
{
    guarded(this, [this, &path] {
        if (confirmDiscardMeasurements())
            m_opening->open(path);
    });
}

bool TForm1::readsFileCalibration() const
{
    return CheckBoxDateikalibrierung->isChecked();
}

int TForm1::askChoice(
    const QString& question, const QStringList& choices, int defaultChoice, int escapeChoice)
{
    return mensorix::askChoice(this, question, choices, defaultChoice, escapeChoice);
}

void TForm1::openingStarted(QSize size)
{
    if (qint64(size.width()) * size.height() >= WorkProgress::largePicturePixels())
        m_openingProgress = std::make_unique<WorkProgress>(this, tr("Das Bild wird geöffnet ..."));
}

void TForm1::openingEnded()
{
    m_openingProgress.reset();
}

void TForm1::pictureOpened()
{
    track->setEnabled(true);
    for (QAction* action : imageActions())
        action->setEnabled(true);
    for (QAction* action :
        { ROIexport1, ROIimport1, GeoJSONexport1, GeoJSONimport1, ErgebnisseExport1 })
        action->setEnabled(true);
    Speichern1->setEnabled(true);
    {
        // A redraw at 100 % would only be replaced by the picture below.
        const QSignalBlocker noRedraw(track);
        track->setValue(100);
    }
    GroupBox1->setTitle(zoomCaption(100));
    Image1->startPicture(m_session->displaySize());
    m_tracingOptions->showPictureDepth(
        m_session->measuringSamples().format() == QImage::Format_Grayscale16);
    if (needsPageWidthView(m_session->displaySize(), scroller->size()))
        fitPageView();
    showMeasurementPage();
}

QString TForm1::chosenScaleEntry() const
{
    return m_scalePanel->chosenEntry();
}

void TForm1::showReference(bool shown)
{
    Referenzstreckeanzeigen->setChecked(shown);
}

void TForm1::measureNewReference()
{
    showMeasurementPage();
    m_segmentTool->setChecked(true);
}

void TForm1::runBatchList()
{
    QStringList files;
    for (int i = 0; i < batchliste->count(); ++i)
        files.append(batchliste->item(i)->text());
    // With no scale selected there is nothing to stamp.
    const QString entry = m_scalePanel->chosenEntry();
    std::unique_ptr<WorkProgress> progress;
    int done = 0;
    runBatch(
        *m_session, files, entry, m_session->scaleBarText,
        [&] {
            showMeasurementPage();
            progress = std::make_unique<WorkProgress>(
                this, tr("Maßstabsbalken werden eingefügt ..."), files.size());
        },
        [&](const QImage& picture) {
            Image1->showWholePicture(picture);
            progress->setDone(++done);
        },
        [this] {
            const QSignalBlocker noRedraw(track);
            track->setValue(100);
            GroupBox1->setTitle(zoomCaption(100));
            Referenzstreckeanzeigen->setChecked(false);
            referenceWidthChanged();
        },
        balkenstil->style());
}

RenderInputs TForm1::renderInputs() const
{
    // A refused length draws no bar until it is mended; the field shows why.
    return m_session->renderInputs(isMarkedRefused(massstab));
}

void TForm1::balkenstilChange()
{
    guarded(this, [this] { keepScaleBarStyle(*m_session, balkenstil->style()); });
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
    updateProfile();
    updateResults();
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
