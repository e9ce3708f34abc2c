// The main window's exchange with ImageJ and QuPath, and its statistics panel.
#include "app/handlerguard.h"
#include "app/statisticspanel.h"
#include "app/tform1.h"
#include "files/colortext.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "output/csvexport.h"
#include "output/interchange.h"
#include "output/measurementshapes.h"
#include "output/statistics.h"
#include "usecases/interchange.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <optional>

using namespace mensorix;

namespace {

QString roiSetFilter()
{
    return QCoreApplication::translate("TForm1", "ImageJ-ROI-Sets (*.zip)");
}
QString roiOpenFilter()
{
    return QCoreApplication::translate("TForm1", "ImageJ-ROI-Sets und -Auswahlen (*.zip *.roi)");
}
const QString kGeoJsonFilter = QStringLiteral("GeoJSON (*.geojson *.json)");

QString skippedSelectionsMessage(const QString& path, const ImportedSet& set)
{
    return QCoreApplication::translate("TForm1",
        "Aus \"%1\" wurden %2 Messungen übernommen. %3 Auswahlen ließen sich "
        "nicht in Messungen umwandeln und wurden übersprungen.")
        .arg(QDir::toNativeSeparators(path))
        .arg(set.measurements.size())
        .arg(set.skipped);
}

} // namespace

void TForm1::buildInterchange()
{
    QMenu* file = menuBar()->findChild<QMenu*>(QStringLiteral("Datei1"));
    // Below the CSV export, in the block of files other programs read.
    QAction* before = file->actions().value(file->actions().indexOf(CSVexport1) + 1);
    const auto add = [&](const QString& caption, const QString& name) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        action->setEnabled(false);
        file->insertAction(before, action);
        return action;
    };
    ROIexport1
        = add(tr("Messungen als &ImageJ-ROI-Set exportieren ..."), QStringLiteral("ROIexport1"));
    ROIimport1 = add(tr("ImageJ-&ROI-Set öffnen ..."), QStringLiteral("ROIimport1"));
    GeoJSONexport1
        = add(tr("Messungen als &GeoJSON exportieren ..."), QStringLiteral("GeoJSONexport1"));
    GeoJSONimport1 = add(tr("Geo&JSON öffnen ..."), QStringLiteral("GeoJSONimport1"));
    connect(ROIexport1, &QAction::triggered, this, &TForm1::ROIexport1Click);
    connect(ROIimport1, &QAction::triggered, this, &TForm1::ROIimport1Click);
    connect(GeoJSONexport1, &QAction::triggered, this, &TForm1::GeoJSONexport1Click);
    connect(GeoJSONimport1, &QAction::triggered, this, &TForm1::GeoJSONimport1Click);

    // Hidden until asked for, so that the window looks as it always did.
    Statistik1 = new StatisticsPanel(this);
    addDockWidget(Qt::RightDockWidgetArea, Statistik1);
    Statistik1->hide();
    QAction* toggle = Statistik1->toggleViewAction();
    toggle->setText(tr("S&tatistik anzeigen"));
    toggle->setObjectName(QStringLiteral("Statistikanzeigen1"));
    file->insertAction(before, toggle);
    connect(Statistik1, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            guarded(this, [this] { updateStatistics(); });
    });
    buildProfile();
}

void TForm1::updateStatistics()
{
    if (!Statistik1 || !Statistik1->isVisible())
        return;
    Session& session = *m_session;
    try {
        // Shown before the next redraw, the table's values may not be computed yet.
        session.table.recompute(session.numbers);
        Statistik1->showStatistics(statisticsByClass(measurementShapes(session.table,
                                                         session.currentUnit(), session.numbers),
                                       session.classes.names(), kindCountPoint),
            session.numbers);
    } catch (const Error&) {
        // A cell that is no number: the redraw says so; the panel keeps its figures.
    }
}

void TForm1::ROIexport1Click()
{
    guarded(this, [this] { exportMeasurements(true); });
}

void TForm1::GeoJSONexport1Click()
{
    guarded(this, [this] { exportMeasurements(false); });
}

void TForm1::exportMeasurements(bool roiSet)
{
    if (!m_session->hasImage())
        return;
    // The values as the picture shows them: a failed redraw writes nothing.
    redrawPicture();
    const InterchangeExport exported = interchangeExport(*m_session, roiSet);
    const QString chosen = roiSet
        ? askSaveFileName(SaveDialog::Purpose::RoiSet, { roiSetFilter() }, 0,
            imageBaseName() + QStringLiteral("_RoiSet.zip"))
        : askSaveFileName(SaveDialog::Purpose::GeoJson, { kGeoJsonFilter }, 0,
            imageBaseName() + QStringLiteral(".geojson"));
    if (chosen.isEmpty())
        return;
    const QString path = exported.path(chosen);
    if (!SaveDialog::mayReplace(this, chosen, path))
        return;
    exported.write(path);
}

void TForm1::ROIimport1Click()
{
    importMeasurements(true);
}

void TForm1::GeoJSONimport1Click()
{
    importMeasurements(false);
}

void TForm1::importMeasurements(bool roiSet)
{
    QString path;
    std::optional<ImportedSet> set;
    guarded(this, [&] {
        path = chooseImportFile(roiSet);
        // A damaged file stops here, before anything changed.
        if (!path.isEmpty())
            set = readImport(path, roiSet);
    });
    // Cancelled, or a file that could not be read.
    if (!set)
        return;
    // What is half made ends as it does when another tool is chosen.
    if (m_document->measurementHalfMade())
        toolChanged();
    bool placed = false;
    guarded(this, [&] {
        placeImportedMeasurements(*set, path);
        placed = true;
    });
    if (!placed)
        return;
    m_editing->measurementsImported(roiSet);
    if (set->skipped > 0)
        showMessage(this, skippedSelectionsMessage(path, *set));
}

QString TForm1::chooseImportFile(bool roiSet)
{
    if (!m_session->hasImage())
        return QString();
    open->setFileMode(QFileDialog::ExistingFile);
    open->setNameFilter(roiSet ? roiOpenFilter() : kGeoJsonFilter);
    open->selectFile(QString());
    if (open->exec() != QDialog::Accepted || open->selectedFiles().isEmpty())
        return QString();
    return open->selectedFiles().constFirst();
}

void TForm1::placeImportedMeasurements(const ImportedSet& set, const QString& path)
{
    // The caption before any unit is none that a unit gives; it stays unless the unit changes.
    const QString caption = GroupBox5->title();
    const QString unitBefore = m_session->shownUnit();
    placeImported(*m_session, set, path);
    if (m_session->shownUnit() == unitBefore)
        GroupBox5->setTitle(caption);
    // The file's classes join the list, in its colours, within the import's step.
    adoptImportedClasses(set.classes);
    referenceWidthChanged();
}
