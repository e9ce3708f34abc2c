#include "app/tform1.h"

#include "app/desktopopener.h"
#include "app/dialogaftermath.h"
#include "app/dialogs/tform2.h"
#include "app/dialogs/tform3.h"
#include "app/handlerguard.h"
#include "app/imagecontrol.h"
#include "app/numbercelldelegate.h"
#include "app/oversizedquestion.h"
#include "app/refusedfield.h"
#include "app/scalebarstylebox.h"
#include "app/shortcutkey.h"
#include "app/tform1texts.h"
#include "app/workprogress.h"
#include "batch/batchrun.h"
#include "calibration/calibration.h"
#include "calibration/filecalibration.h"
#include "calibration/scaleselection.h"
#include "calibration/scalestore.h"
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

namespace {

const QString kTitle = QStringLiteral("Talbreks Mensorix 0.9.2");
// Sizes of the window as users know it: a 756-pixel page control beside a
// 161-pixel column of group boxes.
constexpr int kWindowWidth = 935;
constexpr int kWindowHeight = 768;

// Captions that show a value and the file dialogs' filters, each written once;
// those the controls start with too are in tform1texts.h.
QString lineWidthCaption(int points)
{
    return QCoreApplication::translate("TForm1", "Linienstärke (%1 Punkt)").arg(points);
}

constexpr int kJpegSaveFilter = 1;
constexpr int kTiffSaveFilter = 2;
QStringList textFileFilters()
{
    return { QCoreApplication::translate("TForm1", "Textdateien (*.txt)") };
}
QStringList csvFileFilters()
{
    return { QCoreApplication::translate("TForm1", "CSV-Dateien (*.csv)") };
}

// "Hint (Ctrl+O)", in the words of the user's keyboard.
QString toolTipWithShortcut(const QAction& action)
{
    return QStringLiteral("%1 (%2)").arg(
        action.toolTip(), action.shortcut().toString(QKeySequence::NativeText));
}
QString measurementFileFilter()
{
    return QCoreApplication::translate("TForm1", "Messungen (*.mxm)");
}

// The undo history names each step; a tool's step is named by the kind of
// measurement it made.
QString deleteStep()
{
    return QCoreApplication::translate("TForm1", "Löschen");
}
QString calibrationStep()
{
    return QCoreApplication::translate("TForm1", "Kalibrierung");
}
QString scaleChoiceStep()
{
    return QCoreApplication::translate("TForm1", "Maßstab wählen");
}
QString scaleBarStep()
{
    return QCoreApplication::translate("TForm1", "Länge des Maßstabsbalkens");
}

// The scale library's entry an item of the list stands for: a stored scale's
// name, or kNewReferenceEntry under its translated caption.
QString scaleEntry(const QListWidgetItem& item)
{
    const QVariant entry = item.data(Qt::UserRole);
    return entry.isValid() ? entry.toString() : item.text();
}

QString stepCaption(const QString& caption, const QString& step)
{
    return step.isEmpty() ? caption : caption + QStringLiteral(": ") + step;
}

QString toolKind(Tool tool)
{
    switch (tool) {
    case Tool::SeparateSegment:
        return kindSeparateSegment;
    case Tool::ConnectedSegments:
        return kindConnectedSegments;
    case Tool::PolygonArea:
        return kindPolygonArea;
    case Tool::RoundArea:
        return kindRoundArea;
    case Tool::Angle:
        return kindAngle;
    case Tool::TextLabel:
        return kindText;
    case Tool::Arrow:
        return kindArrow;
    case Tool::Selection:
        break;
    }
    return QString();
}

} // namespace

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
    setAcceptDrops(true);
    Image1->setTransientDrawing(&m_session->renderer.transientDrawing());
    // Every dialog's end leaves the picture clean, whichever handler ran it.
    new DialogAftermath(Image1, this);

    FormCreate();
    // The dialogs come after start-up, which therefore cannot use them.
    m_form2 = new TForm2(*m_session, this);
    m_form3 = new TForm3(this);
    connectDialogs();
    m_tools = std::make_unique<MeasuringTools>(*m_session, static_cast<ToolHost&>(*this));
    m_selection
        = std::make_unique<SelectionTool>(*m_session, static_cast<ToolHost&>(*this), [this] {
              const RenderInputs inputs = renderInputs();
              return MeasurementStyle { inputs.lineWidth, inputs.unit,
                  m_session->renderer.passStart().font, inputs.defaultLabelFont,
                  inputs.textLabelFont };
          });
    m_document->startNewHistory();
}

// A window that ends without a crash leaves no session to recover.
TForm1::~TForm1()
{
    // The history's stack reports its clearing while the members it would
    // show are already gone.
    disconnect(&m_document->undoStack(), nullptr, this, nullptr);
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
        QScrollBar* horizontal = scroller->horizontalScrollBar();
        QScrollBar* vertical = scroller->verticalScrollBar();
        const int x = scrollKeepingPoint(inViewport.x(), horizontal->value(), before, after);
        const int y = scrollKeepingPoint(inViewport.y(), vertical->value(), before, after);
        {
            // Drawn once, where the view ends up.
            const QSignalBlocker noRedraw(track);
            track->setValue(after);
        }
        GroupBox1->setTitle(zoomCaption(after));
        const QSize size = displaySize(m_session->source().size(), after);
        Image1->setFixedSize(size);
        horizontal->setValue(x);
        vertical->setValue(y);
        drawPicture();
    });
}

// ---------------------------------------------------------------- start and end

void TForm1::FormCreate()
{
    guarded(this, [this] {
        const ProgramFiles::StartupState loaded = m_session->files.load();
        m_session->scales.setLines(loaded.scaleLines);
        m_session->writeScaleFileBack = loaded.writeScaleFileBack;
        showScaleLibrary(-1);
        applySettings(loaded.settings);
        QStringList messages = loaded.messages;
        {
            const QSignalBlocker unchanged(CheckBoxDateikalibrierung);
            CheckBoxDateikalibrierung->setChecked(readFileCalibrationSetting(
                m_session->files.path(kFileCalibrationSettingFileName), &messages));
        }
        balkenstil->setStyle(
            readScaleBarStyle(m_session->files.path(kScaleBarStyleFileName), &messages));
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
    Referenzstreckeanzeigen->setChecked(settings.showReference);
    {
        // Nothing is drawn yet; the caption follows below.
        const QSignalBlocker noHandler(linienstaerke);
        linienstaerke->setValue(settings.lineWidth);
    }
    // The caption follows the slider even when the value did not change.
    GroupBox2->setTitle(lineWidthCaption(linienstaerke->value()));
    schriftweissunterlegen->setChecked(settings.whiteLabelBackground);
    Messbilddateioeffnen->setChecked(settings.openSavedImage);
    Messwertdateioeffnen->setChecked(settings.openSavedReport);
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
    settings.showReference = Referenzstreckeanzeigen->isChecked();
    settings.lineWidth = linienstaerke->value();
    settings.whiteLabelBackground = schriftweissunterlegen->isChecked();
    settings.openSavedImage = Messbilddateioeffnen->isChecked();
    settings.openSavedReport = Messwertdateioeffnen->isChecked();
    settings.scaleIndex = massstabsliste->currentRow();
    settings.measurementColor = m_session->measurementColor;
    return settings;
}

void TForm1::showScaleStore()
{
    massstaebe->clear();
    massstaebe->addItems(m_session->scales.lines());
}

void TForm1::showScaleLibrary(int selectedIndex)
{
    showScaleStore();
    const QSignalBlocker noHandler(massstabsliste);
    massstabsliste->clear();
    massstabsliste->addItems(ScaleLibrary::sortedListEntries(m_session->scales.names()));
    // The entry that starts a new reference speaks the interface's language
    // and keeps its German place, the row the settings store.
    for (int row = 0; row < massstabsliste->count(); ++row) {
        QListWidgetItem* item = massstabsliste->item(row);
        if (item->text() == kNewReferenceEntry) {
            item->setData(Qt::UserRole, kNewReferenceEntry);
            item->setText(tr("Messung durchführen ..."));
        }
    }
    massstabsliste->setCurrentRow(selectedIndex);
}

void TForm1::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    guarded(this, [this] { m_document->sessionEnded(); });
    guarded(this, [this] {
        const QStringList failures = m_session->files.save(
            currentSettings(), m_session->scales, m_session->writeScaleFileBack);
        for (const QString& failure : failures)
            showMessage(this, failure);
    });
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    if (selectionKey(*event))
        return;
    if (event->key() != Qt::Key_Escape) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    guarded(this, [this] {
        // Only the reference's rubber band goes: the table is put back as it
        // was before its first point and the picture is not drawn anew, so
        // nothing is recomputed and the recovery file has nothing new to keep.
        if (m_tools->eraseReferenceRubberBand()) {
            m_document->discardHalfMadeReference();
            referenceWidthChanged();
        } else if (discardHalfMadeMeasurement(
                       *m_session, PageControl1->currentWidget() == TabSheet1)) {
            redrawPicture();
        }
    });
    settleHistory();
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
    if (watched == massstab && event->type() == QEvent::KeyPress) {
        // Digits and a decimal point or comma only. Shortcuts such as Ctrl+V
        // pass; what they paste is checked like typed text.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (!isShortcutKey(*key) && typed.size() == 1 && typed[0].isPrint() && !typed[0].isDigit()
            && typed[0] != QLatin1Char('.') && typed[0] != QLatin1Char(','))
            return true;
    }
    if (watched == massstab && event->type() == QEvent::FocusOut)
        massstabExit();
    if (event->type() == QEvent::ToolTip) {
        auto* button = qobject_cast<QToolButton*>(watched);
        const QAction* action = button ? button->defaultAction() : nullptr;
        if (action && !action->shortcut().isEmpty()) {
            QToolTip::showText(
                static_cast<QHelpEvent*>(event)->globalPos(), toolTipWithShortcut(*action), button);
            return true;
        }
    }
    // The arrow keys nudge the selection before the scroll area scrolls.
    if ((watched == Image1 || watched == scroller || watched == scroller->viewport())
        && event->type() == QEvent::KeyPress && selectionKey(*static_cast<QKeyEvent*>(event)))
        return true;
    if ((watched == Image1 || watched == scroller->viewport()) && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers().testFlag(Qt::ControlModifier)) {
            const QPoint inViewport = static_cast<QWidget*>(watched)->mapTo(
                scroller->viewport(), wheel->position().toPoint());
            if (wheel->angleDelta().y() != 0)
                zoomAtPointer(inViewport, wheel->angleDelta().y() > 0);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::FormResize()
{
    guarded(this, [this] {
        const int width = PageControl1->width();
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
            selectRowOnPicture(row);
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
    const bool whole = deletesSelection();
    guarded(this, [this] {
        if (deleteMarkedMeasurement(*m_session, PageControl1->currentWidget() == TabSheet1))
            redrawPicture();
    });
    recordStep(whole ? SelectionTool::deleteStep() : deleteStep());
}

void TForm1::Button1Click()
{
    guarded(this, [this] {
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
        if (!confirmDiscardMeasurements())
            return;
        QStringList files;
        for (int i = 0; i < batchliste->count(); ++i)
            files.append(batchliste->item(i)->text());
        const QListWidgetItem* selected = massstabsliste->currentItem();
        // With no scale selected there is nothing to stamp.
        const QString entry
            = selected && selected->isSelected() ? scaleEntry(*selected) : QString();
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
    });
    // The batch run opens images of its own: what it leaves is a new piece of work.
    guarded(this, [this] { m_document->restartHistoryIfChanged(); });
}

// ---------------------------------------------------------------- output

QString TForm1::askSaveFileName(SaveDialog::Purpose purpose, const QStringList& filters,
    int filterIndex, const QString& name, int* chosenFilter)
{
    const SaveDialog::Choice choice
        = m_saveDialog->ask(purpose, filters, filterIndex, name, m_document->imageDirectory());
    if (chosenFilter)
        *chosenFilter = choice.filter;
    return choice.path;
}

QString TForm1::imageBaseName() const
{
    return QFileInfo(m_document->imagePath()).completeBaseName();
}

void TForm1::openWithDesktop(const QString& path)
{
    // Without a viewer or a launcher the user would wait for nothing.
    if (!openOnDesktop(QUrl::fromLocalFile(path)))
        showMessage(this,
            tr("Die Datei \"%1\" wurde gespeichert, kann aber nicht geöffnet werden: "
               "Das System hat kein Programm dafür.")
                .arg(QDir::toNativeSeparators(path)));
}

QString sizeText(QSize size)
{
    return QStringLiteral("%1 \u00D7 %2").arg(size.width()).arg(size.height());
}

void TForm1::Speichern1Click()
{
    guarded(this, [this] {
        redrawPicture();
        Session& session = *m_session;
        // As shown (today's bytes) or the picture's own size, as last chosen.
        const QString sizeFile = session.files.path(kSavedSizeFileName);
        const QStringList sizes
            = { tr("Größe: wie angezeigt (%1)").arg(sizeText(session.displaySize())),
                  tr("Originalgröße (%1)").arg(sizeText(session.source().size())) };
        const SaveDialog::Choice choice = m_saveDialog->ask(SaveDialog::Purpose::MeasuredImage,
            kImageSaveFilters, m_imageFilterIndex, m_imageFileName, m_document->imageDirectory(),
            sizes, readSavedSize(sizeFile) == SavedSize::Original ? 1 : 0);
        if (choice.path.isEmpty())
            return;
        m_imageFilterIndex = choice.filter;
        const SavedSize savedSize = choice.size == 1 ? SavedSize::Original : SavedSize::AsShown;
        const ImageFileType type = measuredImageType(choice.path,
            choice.filter == kJpegSaveFilter       ? ImageFileType::Jpeg
                : choice.filter == kTiffSaveFilter ? ImageFileType::Tiff
                                                   : ImageFileType::Bitmap);
        if (!SaveDialog::mayReplace(this, choice.path, measuredImagePath(choice.path, type)))
            return;
        RenderInputs inputs = renderInputs();
        // The picture's own size draws every measurement as at 100 %.
        if (savedSize == SavedSize::Original)
            inputs.zoomPercent = 100;
        const QSize size = displaySize(session.source().size(), inputs.zoomPercent);
        // A TIFF tells the size of its own pixels.
        const std::optional<FilePixelSize> pixelSize
            = savedPicturePixelSize(session, inputs.zoomPercent);
        QString written;
        {
            // Closed before any message, so that no dialog waits behind another.
            WorkProgress progress(this, tr("Das Messbild wird gespeichert ..."),
                WorkProgress::Cancelable {
                    qint64(size.width()) * size.height() >= WorkProgress::largePicturePixels() });
            // Drawn band by band as the shown parts were: from the same state.
            written = saveMeasuredImageInBands(
                session.source(), session.table, session.numbers, inputs,
                session.renderer.passStart(), choice.path, type,
                [&progress](int done, int total) {
                    progress.setSteps(total);
                    progress.setDone(done);
                    return !progress.canceled();
                },
                0, pixelSize);
        }
        // Cancelled: no file was left.
        if (written.isEmpty())
            return;
        // Remembered once a picture was written in it.
        writeSavedSize(sizeFile, savedSize);
        if (Messbilddateioeffnen->isChecked())
            openWithDesktop(written);
    });
}

void TForm1::ToolButton7Click()
{
    guarded(this, [this] {
        const QStringList lines = lengthExportLines(m_session->table, m_session->currentUnit());
        const QString chosen = askSaveFileName(SaveDialog::Purpose::LengthExport, textFileFilters(),
            0, QStringLiteral("Export_Laengenmessung.txt"));
        if (!chosen.isEmpty())
            writeTextFile(chosen, lines);
    });
}

void TForm1::ToolButton13Click()
{
    guarded(this, [this] {
        const QuotientReport report
            = quotientReport(m_session->table, m_session->currentUnit(), m_session->numbers);
        if (report.status != QuotientReportStatus::Ready) {
            showMessage(this, quotientReportMessage(report.status));
            return;
        }
        const QString chosen = askSaveFileName(SaveDialog::Purpose::QuotientReport,
            textFileFilters(), 0,
            quotientReportFileName(QDate::currentDate(), QRandomGenerator::global()->bounded(100)));
        if (chosen.isEmpty())
            return;
        writeTextFile(chosen, report.lines);
        if (Messwertdateioeffnen->isChecked())
            openWithDesktop(chosen);
    });
}

void TForm1::CSVexport1Click()
{
    guarded(this, [this] {
        // The values as the picture shows them: a failed redraw writes nothing.
        redrawPicture();
        const QByteArray csv
            = measurementsCsv(m_session->table, m_session->currentUnit(), m_session->numbers);
        // Named after the image, so that the next image's export does not
        // replace this one when the user just presses Enter.
        const QString chosen = askSaveFileName(SaveDialog::Purpose::Csv, csvFileFilters(), 0,
            imageBaseName() + QStringLiteral("_Messwerte.csv"));
        if (chosen.isEmpty() || !SaveDialog::mayReplace(this, chosen, csvFilePath(chosen)))
            return;
        // The summary of each kind beside it, so that the file keeps one line per
        // measurement; it goes with the file the user chose, replaced with it:
        // both or neither, and the summary first, so that no new file stands
        // beside an old summary.
        const QString csvPath = csvFilePath(chosen);
        writeFilesTogether({
            { statisticsCsvPath(csvPath),
                statisticsCsv(kindStatistics(measurementShapes(
                                  m_session->table, m_session->currentUnit(), m_session->numbers)),
                    m_session->numbers) },
            { csvPath, csv },
        });
    });
}

void TForm1::TabelleinZwischenablagekopieren1Click()
{
    guarded(this, [this] { copyTableToClipboard(); });
}

void TForm1::copyTableToClipboard()
{
    QGuiApplication::clipboard()->setText(clipboardText(m_session->table));
}

void TForm1::ToolButton15Click()
{
    guarded(this, [this] {
        copyTableToClipboard();
        showInformation(this, QCoreApplication::translate("Output", kClipboardMessageTitleSource),
            QCoreApplication::translate("Output", kClipboardMessageTextSource));
    });
}

// ---------------------------------------------------------------- text labels

void TForm1::textLabelAccepted(const QString& left, const QString& top, const QString& text)
{
    guarded(this, [&] {
        TextLabel label { left, top, text, textschrift->currentFont(),
            colorFromValue(m_session->measurementColor), schriftweissunterlegen->isChecked() };
        placeTextLabel(*m_session, m_session->renderer.transientDrawing(), label);
        Image1->update();
        m_imageFileName = fileNameFromLabel(text);
    });
    recordStep(kindText);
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

// ---------------------------------------------------------------- scale library

void TForm1::massstabloeschenClick()
{
    guarded(this, [this] {
        QListWidgetItem* selected = massstabsliste->currentItem();
        if (!selected || !selected->isSelected() || scaleEntry(*selected) == kNewReferenceEntry)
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
    // No step: no undo brings the scale back.
    settleHistory();
}

void TForm1::massstabChange()
{
    m_session->scaleBarText = massstab->text();
    guarded(this, [this] {
        if (massstab->text().isEmpty())
            return;
        if (!scaleBarLengthTaken())
            return;
        redrawPicture();
    });
    recordStep(scaleBarStep(), MeasurementHistory::Merge::WithPrevious);
}

void TForm1::massstabExit()
{
    guarded(this, [this] {
        if (!massstab->text().isEmpty())
            return;
        m_session->scaleBarText = QStringLiteral("0");
        {
            const QSignalBlocker noHandler(massstab);
            massstab->setText(m_session->scaleBarText);
        }
        redrawPicture();
    });
    recordStep(scaleBarStep(), MeasurementHistory::Merge::WithPrevious);
    // Typing in the field again later is a step of its own.
    m_document->endMerging();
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

// ---------------------------------------------------------------- measuring

Tool TForm1::activeTool() const
{
    const QAction* down = m_toolGroup->checkedAction();
    return down ? down->data().value<Tool>() : Tool::SeparateSegment;
}

void TForm1::toolChanged()
{
    if (selecting()) {
        selectionChosen();
        return;
    }
    selectionLeft();
    auto ending = MeasuringTools::Ending::Nothing;
    guarded(this,
        [&] { ending = m_tools->finishOrDiscard(PageControl1->currentWidget() == TabSheet1); });
    // A measurement given up leaves no step, as with Escape; one completed
    // is a step even when its redraw failed.
    if (ending == MeasuringTools::Ending::Discarded)
        settleHistory();
    else
        recordToolStep();
}

void TForm1::Image1MouseDown(int x, int y)
{
    if (selecting()) {
        selectionPress(QPoint(x, y));
        return;
    }
    guarded(this, [&] { m_tools->press(QPoint(x, y), activeTool()); });
    recordToolStep();
}

void TForm1::Image1MouseMove(int x, int y)
{
    guarded(this, [&] { m_tools->move(QPoint(x, y), activeTool()); });
    if (selecting())
        selectionMove(QPoint(x, y));
}

void TForm1::Image1MouseUp(int x, int y)
{
    if (selecting()) {
        selectionRelease(QPoint(x, y));
        return;
    }
    guarded(this, [&] { m_tools->release(QPoint(x, y), activeTool()); });
    recordToolStep();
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

void TForm1::setStatusText(int panel, const QString& text)
{
    m_statusPanels[panel]->setText(text);
}

bool TForm1::shiftDown() const
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void TForm1::referenceWidthChanged()
{
    xgroessebeireferenz->setText(NumberTexts::integer(m_session->referenceWidth()));
}

// ---------------------------------------------------------------- calibration

void TForm1::calibrationAccepted(const QString& length, const QString& unit, const QString& name)
{
    m_stateBeforeFoundBar.reset();
    guarded(this, [&] {
        applyCalibration(*m_session, length, unit);
        // A measured reference: the status bar names no stored scale; the list
        // marks the one made from it, else stays.
        m_session->setCalibrationInForce(
            name.isEmpty() ? m_session->scaleEntryInForce() : name, QString());
        showCalibrationInForce();
        show();
        redrawPicture();
        if (name.isEmpty())
            return;
        // The entry is complete before anything is stored.
        const QString wholeWidth = wholeWidthLength(*m_session);
        m_session->scales.append(name, wholeWidth, m_session->currentUnit());
        // In the file at once, so that a crash loses no scale; a file that cannot
        // be written leaves the scale listed, and exit tries again.
        std::optional<FileError> notKept;
        try {
            keepScaleLibrary(*m_session);
        } catch (const FileError& error) {
            notKept = error;
        }
        showScaleLibrary(-1);
        const QList<QListWidgetItem*> matches = massstabsliste->findItems(name, Qt::MatchExactly);
        // A library whose line count is no multiple of three lists no name here.
        if (!matches.isEmpty()) {
            const QSignalBlocker noHandler(massstabsliste);
            massstabsliste->setCurrentItem(matches.constLast());
        }
        // Kept so that an image of another width can be asked about later; last,
        // so that a file that cannot be written leaves the scale listed.
        rememberScaleWidth(m_session->files.path(kScaleWidthsFileName),
            { name, wholeWidth, m_session->currentUnit() }, m_session->source().width());
        if (notKept)
            throw *notKept;
    });
    // The stored scale is the library's, which no undo touches.
    recordStep(calibrationStep());
}

void TForm1::calibrationAbandoned()
{
    guarded(this, [this] {
        // A found bar changed nothing the user had; a drawn reference is dropped.
        if (m_stateBeforeFoundBar)
            m_session->restoreMeasurementState(*std::exchange(m_stateBeforeFoundBar, {}));
        else
            discardReference(*m_session);
        referenceWidthChanged();
        show();
        redrawPicture();
    });
    settleHistory();
}

// ---------------------------------------------------------------- measurement files

QString TForm1::recoveryDirectory()
{
    return defaultRecoveryDirectory();
}

void TForm1::offerRecovery()
{
    const QScopedValueRollback restoring(m_restoringMeasurements, true);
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
        const QScopedValueRollback restoring(m_restoringMeasurements, true);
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
}

void TForm1::reportingFailures(const std::function<void()>& step)
{
    guarded(this, step);
}

void TForm1::savedChanged()
{
    updateWindowTitle();
}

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
    RenderInputs inputs;
    inputs.zoomPercent = m_session->zoom();
    inputs.lineWidth = linienstaerke->value();
    inputs.whiteLabelBackground = schriftweissunterlegen->isChecked();
    inputs.showReference = Referenzstreckeanzeigen->isChecked();
    inputs.measurementColor = colorFromValue(m_session->measurementColor);
    // A refused length draws no bar until it is mended; the field shows why.
    inputs.scaleBarText = isMarkedRefused(massstab) ? QStringLiteral("0") : massstab->text();
    inputs.unit = m_session->currentUnit();
    inputs.referenceWidth = m_session->referenceWidth();
    inputs.textLabelFont = textschrift->currentFont();
    inputs.textLabelColor = m_session->textLabelColor;
    inputs.defaultLabelFont = Font1->currentFont();
    inputs.scaleBarStyle = balkenstil->style();
    return inputs;
}

void TForm1::balkenstilChange()
{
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
    showSelectionHandles();
    updateStatistics();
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

void TForm1::massstabslisteClick()
{
    guarded(this, [this] { applySelectedScale(); });
    recordStep(scaleChoiceStep());
}

void TForm1::applySelectedScale()
{
    if (!Image1->hasPicture())
        return;
    const QListWidgetItem* selected = massstabsliste->currentItem();
    QString entry = selected && selected->isSelected() ? scaleEntry(*selected) : QString();
    const std::optional<ScaleFit> fit = scaleFitFor(entry);
    // Declined: the picture stays uncalibrated, as the new-reference entry leaves it.
    if (!fit)
        entry = kNewReferenceEntry;
    const ScaleChoice choice = applyScaleEntry(*m_session, entry, fit.value_or(ScaleFit::Stretch));
    referenceWidthChanged();
    m_session->setCalibrationInForce(entry, QString());
    showCalibrationInForce();
    if (choice == ScaleChoice::NewReference) {
        showMeasurementPage();
        m_segmentTool->setChecked(true);
        Referenzstreckeanzeigen->setChecked(true);
        return;
    }
    if (choice == ScaleChoice::StoredScale)
        Referenzstreckeanzeigen->setChecked(false);
    redrawPicture();
    if (choice == ScaleChoice::StoredScale) {
        m_session->setCalibrationInForce(entry, appliedScaleStatus(*m_session, entry));
        showCalibrationInForce();
    }
}

std::optional<ScaleFit> TForm1::scaleFitFor(const QString& entry)
{
    const auto mismatch = scaleWidthMismatch(*m_session, entry);
    // Measurements put back on their image bring their own calibration.
    if (!mismatch || m_restoringMeasurements)
        return ScaleFit::Stretch;
    // Asked once per image and scale: choosing the scale again keeps the answer.
    const auto answered = m_scaleFits.constFind(entry);
    if (answered != m_scaleFits.constEnd())
        return *answered;
    const QStringList choices = { scaleFitChoice(*m_session, *mismatch, ScaleFit::PerPixel),
        scaleFitChoice(*m_session, *mismatch, ScaleFit::Stretch), leaveUncalibratedChoice() };
    // Escape or the window's close box leaves the picture uncalibrated too.
    const int chosen = askChoice(this, scaleWidthQuestion(*m_session, *mismatch), choices, 0, 2);
    if (chosen == 2)
        return std::nullopt;
    const ScaleFit fit = chosen == 1 ? ScaleFit::Stretch : ScaleFit::PerPixel;
    m_scaleFits.insert(entry, fit);
    return fit;
}

// ---------------------------------------------------------------- undo and redo

bool TForm1::calibrating() const
{
    return m_form2 && m_form2->isVisible();
}

void TForm1::recordStep(const QString& name, MeasurementHistory::Merge merge)
{
    guarded(this, [&] { m_document->record(name, merge); });
}

void TForm1::recordToolStep()
{
    guarded(this, [this] { m_document->recordMeasuring(toolKind(activeTool())); });
}

void TForm1::settleHistory()
{
    guarded(this, [this] { m_document->settle(); });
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
