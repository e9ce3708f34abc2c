#include "app/tform1.h"

#include "app/classpanel.h"
#include "app/dialogaftermath.h"
#include "app/dialogs/tform2.h"
#include "app/dialogs/tform3.h"
#include "app/handlerguard.h"
#include "app/imagecontrol.h"
#include "app/measuringview.h"
#include "app/scalepanel.h"
#include "app/settingspage.h"
#include "app/shortcutkey.h"
#include "app/tform1texts.h"
#include "app/tracingoptionsbar.h"
#include "app/workprogress.h"
#include "files/colortext.h"
#include "labels/textlabel.h"
#include "model/arithmetic.h"
#include "output/resultstable.h"
#include "session/zoomview.h"
#include "tools/rowselection.h"
#include "usecases/programstart.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QUrlQuery>

using namespace mensorix;

namespace {

const QString kTitle = QStringLiteral("Talbreks Mensorix 0.9.2");
// Sizes of the window as users know it: a 756-pixel page control beside a
// 161-pixel column of group boxes.
constexpr int kWindowWidth = 935;
constexpr int kWindowHeight = 768;

bool isTypedCharacter(const QKeyEvent& key)
{
    return !isShortcutKey(key) && key.text().size() == 1 && key.text()[0].isPrint();
}

// A tool button's tip names the key of its action.
bool showToolTipWithShortcut(QObject* watched, const QHelpEvent& event)
{
    auto* button = qobject_cast<QToolButton*>(watched);
    const QAction* action = button ? button->defaultAction() : nullptr;
    if (!action || action->shortcut().isEmpty())
        return false;
    QToolTip::showText(event.globalPos(), toolTipWithShortcut(*action), button);
    return true;
}

} // namespace

// An empty directory stands for the application's own; otherwise the program files are taken from
// the one given. The work is left to the constructor below, so both ways in build the window
// alike.
TForm1::TForm1(const QString& programDirectory, QWidget* parent)
    : TForm1(
        programDirectory.isEmpty() ? ProgramFiles::ofApplication() : ProgramFiles(programDirectory),
        parent)
{
}

TForm1::TForm1(ProgramFiles files, QWidget* parent)
    : QMainWindow(parent)
{
    m_session = std::make_unique<Session>(std::move(files), NumberTexts::system());
    m_document = std::make_unique<Document>(
        *m_session, static_cast<DocumentHost&>(*this), recoveryDirectory());
    m_editing
        = std::make_unique<Editing>(*m_session, *m_document, static_cast<EditingHost&>(*this));
    m_toolbox
        = std::make_unique<Toolbox>(*m_session, *m_document, static_cast<ToolHost&>(*this), [this] {
              const RenderInputs inputs = renderInputs();
              return MeasurementStyle { inputs.lineWidth, inputs.unit,
                  m_session->renderer.passStart().font, inputs.defaultLabelFont,
                  inputs.textLabelFont };
          });
    m_opening
        = std::make_unique<Opening>(*m_session, *m_document, static_cast<OpeningHost&>(*this));
    m_document->setImageOpener(m_opening.get());

    setObjectName(QStringLiteral("Form1"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    setFont(canvasDefaultFont());
    resize(kWindowWidth, kWindowHeight);

    buildMenus();
    buildToolBar();
    buildPages();
    buildStatusBar();
    buildDialogs();
    addShortcuts();
    buildInterchange();
    buildResults();
    connectClassPanel();
    setAcceptDrops(true);
    Image1->setTransientDrawing(&m_session->renderer.transientDrawing());
    // Every dialog's end leaves the picture clean, whichever handler ran it.
    new DialogAftermath(Image1, this);

    FormCreate();
    // The dialogs come after start-up, which therefore cannot use them.
    m_form2 = new TForm2(*m_session, this);
    m_form3 = new TForm3(this);
    connectDialogs();
    m_document->startNewHistory();
}

// A window that ends without a crash leaves no session to recover.
TForm1::~TForm1()
{
    // The history's stack reports its clearing while the members it would
    // show are already gone.
    disconnect(&m_document->undoStack(), nullptr, this, nullptr);
    // A cell still being edited loses its focus as the controls go, after the
    // session it would be written into.
    werte->itemDelegate()->blockSignals(true);
    // So does the scale-bar field, and the pages report nothing more.
    for (QObject* part : std::initializer_list<QObject*> {
             m_scalePanel, m_settingsPage, m_measuringView, static_cast<QObject*>(m_classPanel) })
        part->blockSignals(true);
    // The control goes after the session that holds its transient drawing.
    Image1->setTransientDrawing(nullptr);
    m_document->sessionEnded();
}

// ---------------------------------------------------------------- layout

QList<QAction*> TForm1::imageActions() const
{
    return { m_view100, m_viewPageWidth, m_lengthExport, m_quotientReport, m_copyTable,
        m_deleteMarked, m_textLabelTool, CSVexport1, Messungenspeichern1 };
}

// Looks at the first dropped address alone and accepts it if it is a local file. dropEvent checks
// again and opens that same one; further files in the drop are ignored.
void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.constFirst().isLocalFile())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.constFirst().isLocalFile())
        return;
    event->acceptProposedAction();
    openImageFromFile(urls.constFirst().toLocalFile());
}

void TForm1::zoomAtPointer(QPoint inViewport, bool in)
{
    guarded(this, [&] {
        if (!m_session->hasImage() || !track->isEnabled())
            return;
        const int before = track->value();
        const int after = wheelZoomStep(before, in);
        if (after == before)
            return;
        {
            // Drawn once, where the view ends up.
            const QSignalBlocker noRedraw(track);
            track->setValue(after);
        }
        GroupBox1->setTitle(zoomCaption(after));
        m_measuringView->zoomKeeping(
            inViewport, before, after, displaySize(m_session->source().size(), after));
        drawPicture();
    });
}

// ---------------------------------------------------------------- start and end

void TForm1::FormCreate()
{
    guarded(this, [this] {
        const ProgramStart start = startProgram(*m_session);
        showScaleLibrary(-1);
        applySettings(start.settings);
        {
            const QSignalBlocker unchanged(CheckBoxDateikalibrierung);
            CheckBoxDateikalibrierung->setChecked(start.fileCalibration);
        }
        m_settingsPage->showScaleBarStyle(start.scaleBarStyle);
        showTracingOptions(start.tracing);
        QStringList messages = start.messages;
        m_classPanel->load(&messages);
        for (const QString& message : messages)
            showMessage(this, message);

        m_session->table.writeHeader();

        setWindowTitle(kTitle);
        QGuiApplication::setApplicationDisplayName(kTitle);
        for (QAction* action : { m_view100, m_viewPageWidth })
            action->setEnabled(false);
        Speichern1->setEnabled(false);
        showMeasurementPage();
    });
}

void TForm1::applySettings(const Settings& settings)
{
    m_settingsPage->showSettings(settings);
    const QSignalBlocker noHandler(massstabsliste);
    if (settings.scaleIndex >= 0 && settings.scaleIndex < massstabsliste->count())
        massstabsliste->setCurrentRow(settings.scaleIndex);
    else
        massstabsliste->setCurrentRow(-1);
    m_session->measurementColor = settings.measurementColor;
}

Settings TForm1::currentSettings() const
{
    Settings settings;
    m_settingsPage->fillSettings(settings);
    settings.scaleIndex = massstabsliste->currentRow();
    settings.measurementColor = m_session->measurementColor;
    return settings;
}

void TForm1::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    guarded(this, [this] { m_document->sessionEnded(); });
    guarded(this, [this] {
        for (const QString& failure : endProgram(*m_session, currentSettings()))
            showMessage(this, failure);
    });
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    if (m_toolbox->key(*event))
        return;
    if (event->key() != Qt::Key_Escape) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    m_toolbox->escape(imageTabActive());
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A save that fails keeps the window open with its work, and says why.
    bool mayClose = m_closed;
    if (!mayClose)
        guarded(this, [&] { mayClose = confirmDiscardMeasurements(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

// ---------------------------------------------------------------- handlers

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PageControl1 && event->type() == QEvent::Resize)
        FormResize();
    // A character typed in the table is the cell's, not the key of a tool.
    if (watched == werte && event->type() == QEvent::ShortcutOverride
        && isTypedCharacter(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::ToolTip
        && showToolTipWithShortcut(watched, *static_cast<QHelpEvent*>(event)))
        return true;
    // The arrow keys nudge the selection before the scroll area scrolls.
    if ((watched == Image1 || watched == scroller || watched == scroller->viewport())
        && event->type() == QEvent::KeyPress && m_toolbox->key(*static_cast<QKeyEvent*>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::FormResize()
{
    guarded(this, [this] {
        const int width = PageControl1->width();
        // Seven equal columns across the page control: a width of 756 gives 108 pixels a column,
        // 760 gives 108.57 and so 109. The hidden batch group gets half the width, 755 becoming
        // 378.
        werte->horizontalHeader()->setDefaultSectionSize(int(roundHalfEven(width / 7.0)));
        for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
            werte->horizontalHeader()->resizeSection(column, int(roundHalfEven(width / 7.0)));
        bilderoeffnen->resize(int(roundHalfEven(width / 2.0)), bilderoeffnen->height());
    });
}

void TForm1::ToolButton2Click()
{
    guarded(this, [this] {
        ColorDialog1->setCurrentColor(colorFromValue(m_session->measurementColor));
        if (ColorDialog1->exec() != QDialog::Accepted)
            return;
        // The colour counts as a setting: currentSettings saves it, and no undo step is recorded
        // for it.
        m_session->measurementColor = valueFromColor(ColorDialog1->selectedColor());
        redrawPicture();
    });
}

void TForm1::linienstaerkeChange()
{
    guarded(this, [this] {
        GroupBox2->setTitle(lineWidthCaption(linienstaerke->value()));
        redrawPicture();
    });
}

// Goes through closeEvent like the window's own close button, so the question about unsaved
// measurements is asked here too.
void TForm1::ToolButton5Click()
{
    close();
}

void TForm1::MailanAutor1Click()
{
    guarded(this, [] {
        QUrl mail(QStringLiteral("mailto:" MENSORIX_CONTACT_ADDRESS));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("subject"), tr("Frage / Hinweis zu Mensorix"));
        mail.setQuery(query);
        QDesktopServices::openUrl(mail);
    });
}

// ---------------------------------------------------------------- marking, deleting, batch

void TForm1::werteSelectCell(int /*column*/, int row)
{
    guarded(this, [this, row] {
        markRow(*m_session, row, QApplication::palette("QMenu").color(QPalette::Window));
        zuloeschendermesswert->setText(NumberTexts::integer(row));
        m_framesMarkedRow = m_markingInGrid;
        showMarkedMeasurement();
        if (m_markingInGrid)
            m_toolbox->rowMarked(row);
    });
}

void TForm1::showMarkedMeasurement()
{
    Renderer& renderer = m_session->renderer;
    const std::optional<QRect> frame = renderer.drawsMeasurements() && m_framesMarkedRow
        ? markedMeasurementFrame(*m_session)
        : std::nullopt;
    for (const QRect& area : renderer.frameMeasurement(frame))
        Image1->update(area);
}

void TForm1::updateWindowTitle()
{
    const QString& image = m_document->imagePath();
    if (!m_session->hasImage() || image.isEmpty()) {
        setWindowTitle(kTitle);
        return;
    }
    const bool inNoFile = hasUnsavedWork();
    setWindowTitle(QFileInfo(image).fileName() + (inNoFile ? QStringLiteral("*") : QString())
        + QStringLiteral(" \u2013 ") + kTitle);
}

void TForm1::ToolButton10Click()
{
    const bool whole = m_toolbox->takesDeletion();
    m_editing->deleteMarked(imageTabActive(), whole);
}

void TForm1::Button1Click()
{
    guarded(this, [this] {
        // Several files may be chosen here alone. The mode is set back before the result is looked
        // at, because the dialog is shared with the other open commands.
        open->setFileMode(QFileDialog::ExistingFiles);
        const bool chosen = open->exec() == QDialog::Accepted;
        open->setFileMode(QFileDialog::ExistingFile);
        if (chosen)
            batchliste->addItems(open->selectedFiles());
    });
}

void TForm1::Button2Click()
{
    guarded(this, [this] {
        // The run replaces the table.
        if (confirmDiscardMeasurements())
            runBatchList();
    });
    m_editing->batchRan();
}

// ---------------------------------------------------------------- text labels

void TForm1::textLabelAccepted(const QString& left, const QString& top, const QString& text)
{
    const TextLabel label { left, top, text, textschrift->currentFont(),
        colorFromValue(m_session->measurementColor), schriftweissunterlegen->isChecked() };
    if (!m_editing->placeTextLabel(label))
        return;
    Image1->update();
    m_imageFileName = fileNameFromLabel(text);
}

void TForm1::chooseTextLabelFont()
{
    guarded(m_form3, [this] { textschrift->exec(); });
}

void TForm1::placeTextLabelBottomLeft(const QString& text)
{
    guarded(m_form3, [&] {
        m_form3->setLabelTop(NumberTexts::integer(bottomLeftLabelTop(
            m_session->displaySize().height(), text, fontPointSize(textschrift->currentFont()))));
    });
}

// ---------------------------------------------------------------- measuring

bool TForm1::imageTabActive() const
{
    return PageControl1->currentWidget() == TabSheet1;
}

void TForm1::toolChanged()
{
    const QAction* down = m_toolGroup->checkedAction();
    if (down) {
        m_toolbox->choose(down->data().value<ToolId>(), imageTabActive());
        m_tracingOptions->showForTool(down->data().value<ToolId>());
    }
}

void TForm1::Image1MouseDown(int x, int y)
{
    m_toolbox->press(QPoint(x, y));
}

void TForm1::Image1MouseMove(int x, int y)
{
    m_toolbox->move(QPoint(x, y));
}

void TForm1::Image1MouseUp(int x, int y)
{
    m_toolbox->release(QPoint(x, y));
}

bool TForm1::hasPicture() const
{
    return Image1->hasPicture();
}

TransientDrawing& TForm1::transientDrawing()
{
    return m_session->renderer.transientDrawing();
}

void TForm1::transientCanvasChanged(const QRect& area)
{
    Image1->update(area);
}

void TForm1::redraw()
{
    redrawPicture();
}

// The window hides itself while the dialog is open. Both ways out of the dialog,
// calibrationAccepted and calibrationAbandoned, therefore have to show it again. While the dialog
// is visible, calibrating() keeps the history from recording.
void TForm1::showCalibrationDialog()
{
    m_form2->show();
    m_form2->raise();
    hide();
}

void TForm1::showTextLabelDialog(const QString& left, const QString& top)
{
    m_form3->showAt(left, top);
}

// The panel is an index from 0 to 2, for position, distance and angle; it is not checked.
void TForm1::setStatusText(int panel, const QString& text)
{
    m_statusPanels[panel]->setText(text);
}

// Asks for the present state of the keyboard and not for the one at the last event, so a key
// pressed or released in between counts.
bool TForm1::shiftDown() const
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void TForm1::setCursor(Qt::CursorShape shape)
{
    Image1->setCursor(shape);
}

void TForm1::ensureVisible(const QRect& area)
{
    m_measuringView->ensureVisible(area);
}

// The session holds the width and the hidden label just repeats it, so this has to be called after
// the width was changed.
void TForm1::referenceWidthChanged()
{
    xgroessebeireferenz->setText(NumberTexts::integer(m_session->referenceWidth()));
}

// ---------------------------------------------------------------- undo and redo

bool TForm1::calibrating() const
{
    return m_form2 && m_form2->isVisible();
}

void TForm1::undoChanged()
{
    updateUndoActions();
}

void TForm1::updateUndoActions()
{
    Rueckgaengig1->setEnabled(m_document->canUndo());
    Rueckgaengig1->setText(stepCaption(undoCaption(), m_document->undoStepName()));
    Wiederholen1->setEnabled(m_document->canRedo());
    Wiederholen1->setText(stepCaption(redoCaption(), m_document->redoStepName()));
    updateWindowTitle();
}

void TForm1::Rueckgaengig1Click()
{
    guarded(this, [this] { m_document->undo(); });
}

void TForm1::Wiederholen1Click()
{
    guarded(this, [this] { m_document->redo(); });
}
