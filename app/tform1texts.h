#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QListWidgetItem>
#include <QString>
#include <QStringList>

// Texts of the main window that the building of its controls and its
// handlers (the tform1*.cpp files) show, each written once.
namespace mensorix {

inline QString zoomCaption(int percent)
{
    return QStringLiteral("Zoom [%1%]").arg(percent);
}

inline const QString kImageOpenFilter
    = QStringLiteral("Jpegs, Bitmaps, PNG, TIFF (*.jpg *.jpeg *.bmp *.png *.tif *.tiff)");
inline const QStringList kImageSaveFilters = { QStringLiteral("Bitmap (*.bmp)"),
    QStringLiteral("JPG (*.jpg)"), QStringLiteral("TIFF (*.tif)") };

// The undo entries' captions before the step they name.
inline QString undoCaption()
{
    return QCoreApplication::translate("TForm1", "&Rückgängig");
}
inline QString redoCaption()
{
    return QCoreApplication::translate("TForm1", "&Wiederholen");
}

// Captions that show a value, and the file dialogs' filters.
inline QString lineWidthCaption(int points)
{
    return QCoreApplication::translate("TForm1", "Linienstärke (%1 Punkt)").arg(points);
}

inline constexpr int kJpegSaveFilter = 1;
inline constexpr int kTiffSaveFilter = 2;
inline QStringList textFileFilters()
{
    return { QCoreApplication::translate("TForm1", "Textdateien (*.txt)") };
}
inline QStringList csvFileFilters()
{
    return { QCoreApplication::translate("TForm1", "CSV-Dateien (*.csv)") };
}

// "Hint (Ctrl+O)", in the words of the user's keyboard.
inline QString toolTipWithShortcut(const QAction& action)
{
    return QStringLiteral("%1 (%2)").arg(
        action.toolTip(), action.shortcut().toString(QKeySequence::NativeText));
}
inline QString measurementFileFilter()
{
    return QCoreApplication::translate("TForm1", "Messungen (*.mxm)");
}

inline QString stepCaption(const QString& caption, const QString& step)
{
    return step.isEmpty() ? caption : caption + QStringLiteral(": ") + step;
}

} // namespace mensorix
