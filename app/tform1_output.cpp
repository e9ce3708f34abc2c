#include "app/desktopopener.h"
#include "app/handlerguard.h"
#include "app/tform1.h"
#include "app/tform1texts.h"
#include "app/workprogress.h"
#include "output/clipboardtext.h"
#include "output/csvexport.h"
#include "output/quotientreport.h"
#include "usecases/outputs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>

using namespace mensorix;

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

namespace {

QString sizeText(QSize size)
{
    return QStringLiteral("%1 \u00D7 %2").arg(size.width()).arg(size.height());
}

// The type the save dialog's filter names; a typed extension may name another.
ImageFileType savedImageType(int filter)
{
    return filter == kJpegSaveFilter ? ImageFileType::Jpeg
        : filter == kTiffSaveFilter  ? ImageFileType::Tiff
                                     : ImageFileType::Bitmap;
}

} // namespace

void TForm1::Speichern1Click()
{
    guarded(this, [this] {
        redrawPicture();
        // As shown (today's bytes) or the picture's own size, as last chosen.
        const QStringList sizes
            = { tr("Größe: wie angezeigt (%1)").arg(sizeText(m_session->displaySize())),
                  tr("Originalgröße (%1)").arg(sizeText(m_session->source().size())) };
        const SaveDialog::Choice choice = m_saveDialog->ask(SaveDialog::Purpose::MeasuredImage,
            kImageSaveFilters, m_imageFilterIndex, m_imageFileName, m_document->imageDirectory(),
            sizes, lastSavedSize(*m_session) == SavedSize::Original ? 1 : 0);
        if (choice.path.isEmpty())
            return;
        m_imageFilterIndex = choice.filter;
        const ImageFileType type = measuredImageType(choice.path, savedImageType(choice.filter));
        if (!SaveDialog::mayReplace(this, choice.path, measuredImagePath(choice.path, type)))
            return;
        const QString written = writeMeasuredImage(
            choice.path, type, choice.size == 1 ? SavedSize::Original : SavedSize::AsShown);
        // Cancelled: no file was left.
        if (!written.isEmpty() && Messbilddateioeffnen->isChecked())
            openWithDesktop(written);
    });
}

QString TForm1::writeMeasuredImage(const QString& chosen, ImageFileType type, SavedSize size)
{
    const RenderInputs inputs = renderInputs();
    const QSize pixels = savedPictureSize(*m_session, inputs, size);
    // Closed before any message, so that no dialog waits behind another.
    WorkProgress progress(this, tr("Das Messbild wird gespeichert ..."),
        WorkProgress::Cancelable {
            qint64(pixels.width()) * pixels.height() >= WorkProgress::largePicturePixels() });
    return saveMeasuredImage(
        *m_session, inputs, size, chosen, type, [&progress](int done, int total) {
            progress.setSteps(total);
            progress.setDone(done);
            return !progress.canceled();
        });
}

void TForm1::ToolButton7Click()
{
    guarded(this, [this] {
        const TextExport lengths = lengthExport(*m_session);
        const QString chosen = askSaveFileName(SaveDialog::Purpose::LengthExport, textFileFilters(),
            0, QStringLiteral("Export_Laengenmessung.txt"));
        if (!chosen.isEmpty())
            lengths.write(chosen);
    });
}

void TForm1::ToolButton13Click()
{
    guarded(this, [this] {
        const TextExport report = quotientExport(*m_session);
        if (!report.refusal.isEmpty()) {
            showMessage(this, report.refusal);
            return;
        }
        const QString chosen = askSaveFileName(SaveDialog::Purpose::QuotientReport,
            textFileFilters(), 0,
            quotientReportFileName(QDate::currentDate(), QRandomGenerator::global()->bounded(100)));
        if (chosen.isEmpty())
            return;
        report.write(chosen);
        if (Messwertdateioeffnen->isChecked())
            openWithDesktop(chosen);
    });
}

void TForm1::CSVexport1Click()
{
    guarded(this, [this] {
        // The values as the picture shows them: a failed redraw writes nothing.
        redrawPicture();
        const CsvExport csv = csvExport(*m_session);
        // Named after the image, so that the next image's export does not
        // replace this one when the user just presses Enter.
        const QString chosen = askSaveFileName(SaveDialog::Purpose::Csv, csvFileFilters(), 0,
            imageBaseName() + QStringLiteral("_Messwerte.csv"));
        if (chosen.isEmpty() || !SaveDialog::mayReplace(this, chosen, csvFilePath(chosen)))
            return;
        csv.write(csvFilePath(chosen));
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
