#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Texts of the main window that both the building of its controls
// (tform1controls.cpp) and its handlers (tform1.cpp) show, each written once.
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

} // namespace mensorix
