#pragma once

#include "calibration/scaleselection.h"
#include "model/scalebarstyle.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

namespace mensorix {

class PictureBuffers;
class Session;

// "tmp" + n + ".bmp": the stamped copy of the n-th listed image (from 0).
QString batchOutputFileName(int position);

// Stamps a scale bar of barText units into every listed image and writes each
// result as batchOutputFileName(n) into the program directory. Each image is
// opened like an interactive opening (the table emptied first, tmp.bmp
// written), its full width calibrated with the selected scale and shown at
// 100 %; afterwards the session holds the last image, its scale row and
// session.currentUnit().
//
// Returns false, without calling anything, when the list is empty, barText is
// "0" or no stored scale is selected. Otherwise beforeFirstImage runs once,
// then per image imageCalibrated (the table, the reference width and the unit
// are set) and, once its file is written, show with the stamped picture.
// Throws FileError, ConversionError or FloatingPointError at the first
// failure; the files of the images before it stay written.
bool runBatch(Session& session, const QStringList& files, const QString& selectedEntry,
    const QString& barText, const std::function<void()>& beforeFirstImage,
    const std::function<void(const QImage&)>& show,
    const std::function<void()>& imageCalibrated = {}, const ScaleBarStyle& style = {});

// The full width of the source spans the stored length of the scale entry, as
// when a scale is chosen by hand, except that the batch's reference has no kind.
void calibrateFullWidth(Session& session, const QString& entry, ScaleFit fit = ScaleFit::Stretch);
// Makes the picture the scale bar is stamped on a copy of the source on memory
// of buffers, so that stamping leaves the source as it was and meets no fresh
// pages; leaves the shared picture (which the canvas copies when it first
// draws) when there is no memory for it.
void copyForStamping(Session& session, PictureBuffers& buffers);
// Draws the scale bar of barText units onto the display bitmap with a fresh
// canvas's pen and font, in the style given; throws ConversionError or
// FloatingPointError.
void stampScaleBar(Session& session, const QString& barText, const ScaleBarStyle& style = {});

} // namespace mensorix
