// The main window's results panel, the choice of its quantities and its export.
#include "app/dialogs/measurementchoicedialog.h"
#include "app/handlerguard.h"
#include "app/resultspanel.h"
#include "app/statisticspanel.h"
#include "app/tform1.h"
#include "app/tform1texts.h"
#include "files/measurementchoicefile.h"
#include "files/textfile.h"
#include "model/errors.h"
#include "output/csvexport.h"
#include "output/resultstable.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

using namespace mensorix;

void TForm1::buildResults()
{
    m_results = std::make_unique<ResultsTable>();
    m_measurementChoice = std::make_unique<MeasurementChoice>(
        readMeasurementChoice(m_session->files.path(kMeasurementChoiceFileName)));

    QMenu* file = menuBar()->findChild<QMenu*>(QStringLiteral("Datei1"));
    // Below the statistics, in the block of files other programs read.
    QAction* before
        = file->actions().value(file->actions().indexOf(Statistik1->toggleViewAction()) + 1);
    const auto add = [&](const QString& caption, const QString& name) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        file->insertAction(before, action);
        return action;
    };
    Messergebnisse1 = add(tr("M&essergebnisse anzeigen"), QStringLiteral("Messergebnisse1"));
    // As ImageJ's Measure.
    Messergebnisse1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    Messgroessen1 = add(tr("Messgrößen fest&legen ..."), QStringLiteral("Messgroessen1"));
    ErgebnisseExport1
        = add(tr("Messergebnisse exportieren (&CSV) ..."), QStringLiteral("ErgebnisseExport1"));
    ErgebnisseExport1->setEnabled(false);
    connect(Messergebnisse1, &QAction::triggered, this,
        [this] { guarded(this, [this] { showResults(); }); });
    connect(Messgroessen1, &QAction::triggered, this,
        [this] { guarded(this, [this] { chooseMeasurements(); }); });
    connect(ErgebnisseExport1, &QAction::triggered, this,
        [this] { guarded(this, [this] { exportResults(); }); });

    // Hidden until asked for, so that the window looks as it always did.
    Messergebnisse = new ResultsPanel(this);
    addDockWidget(Qt::BottomDockWidgetArea, Messergebnisse);
    Messergebnisse->hide();
    connect(Messergebnisse, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            guarded(this, [this] { updateResults(); });
    });
    connect(Messergebnisse, &ResultsPanel::measurementClicked, this, [this](int firstRow) {
        guarded(this, [this, firstRow] { selectResultMeasurement(firstRow); });
    });

    // The measurement marked in the table or selected on the picture is
    // marked in the panel too.
    connect(&m_session->table, &MeasurementTable::currentRowChanged, this, [this](int row) {
        if (Messergebnisse->isVisible())
            Messergebnisse->markMeasurement(row == 1 ? 1 : m_session->table.groupFirstRow(row));
    });

    m_measurementChoiceDialog = new TMessgroessen(this);
    connect(m_measurementChoiceDialog, &TMessgroessen::chosen, this,
        [this](const MeasurementChoice& choice) {
            guarded(this, [this, &choice] { measurementsChosen(choice); });
        });
}

void TForm1::updateResults()
{
    if (!Messergebnisse)
        return;
    Session& session = *m_session;
    if (!Messergebnisse->isVisible()) {
        // A closed panel keeps no picture that was closed too.
        m_results->forgetOtherPicture(session.measuringSamples());
        return;
    }
    try {
        m_results->update(
            session.table, session.currentUnit(), session.numbers, session.measuringSamples());
    } catch (const Error&) {
        // A cell that is no number: the redraw says so; the panel keeps its rows.
        return;
    }
    Messergebnisse->showResults(
        m_results->rows(), *m_measurementChoice, session.numbers, m_results->calibration());
    const int row = session.table.currentRow();
    Messergebnisse->markMeasurement(row == 1 ? 1 : session.table.groupFirstRow(row));
}

void TForm1::showResults()
{
    Messergebnisse->show();
    Messergebnisse->raise();
    updateResults();
}

void TForm1::chooseMeasurements()
{
    m_measurementChoiceDialog->showChoice(*m_measurementChoice);
}

void TForm1::measurementsChosen(const MeasurementChoice& choice)
{
    *m_measurementChoice = choice;
    updateResults();
    // Kept at once, as the scale bar's style is; a failure leaves the old file.
    writeMeasurementChoice(m_session->files.path(kMeasurementChoiceFileName), choice);
}

void TForm1::exportResults()
{
    if (!m_session->hasImage())
        return;
    // The values as the picture shows them: a failed redraw writes nothing.
    redrawPicture();
    Session& session = *m_session;
    m_results->update(
        session.table, session.currentUnit(), session.numbers, session.measuringSamples());
    const QByteArray csv = resultsCsv(m_results->rows(), *m_measurementChoice, session.numbers);
    const QString chosen = askSaveFileName(SaveDialog::Purpose::Csv, csvFileFilters(), 0,
        imageBaseName() + QStringLiteral("_Ergebnisse.csv"));
    if (chosen.isEmpty() || !SaveDialog::mayReplace(this, chosen, csvFilePath(chosen)))
        return;
    writeFileBytes(csvFilePath(chosen), csv);
}

void TForm1::selectResultMeasurement(int firstRow)
{
    if (!m_session->hasImage())
        return;
    for (QAction* action : m_toolGroup->actions())
        if (action->data().value<ToolId>() == ToolId::Selection)
            action->setChecked(true);
    MeasurementTable& table = m_session->table;
    if (table.currentRow() == firstRow) {
        m_toolbox->rowMarked(firstRow);
        return;
    }
    // As a click in the table: the row is marked and its measurement selected.
    m_markingInGrid = true;
    table.setCurrentRow(firstRow);
    m_markingInGrid = false;
}
