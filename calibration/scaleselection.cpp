#include "calibration/scaleselection.h"

#include "files/scalewidths.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "session/session.h"

#include <QCoreApplication>

namespace mensorix {

namespace {

std::optional<int> measuredWidth(const Session& session, const ScaleLibrary::Entry& scale)
{
    return storedScaleWidth(session.files.path(kScaleWidthsFileName), scale);
}

// Four significant digits tell a user which of two scales is in force.
QString perPixelText(const Session& session, double value)
{
    return session.numbers.shown(value);
}

} // namespace

std::optional<ScaleWidthMismatch> scaleWidthMismatch(const Session& session, const QString& entry)
{
    const auto scale = session.scales.findLast(entry);
    if (!scale || !session.hasImage())
        return std::nullopt;
    const std::optional<int> measured = measuredWidth(session, *scale);
    const int imageWidth = session.source().width();
    if (!measured || *measured == imageWidth)
        return std::nullopt;
    double length = 0;
    try {
        length = session.numbers.toTypedReal(scale->length);
    } catch (const ConversionError&) {
        return std::nullopt; // the redraw reports it, as for any stored length
    }
    // A scale of 300 µm measured on 1000 pixels and met by an image of 1500 gives 0.3 per pixel
    // under PerPixel and 0.2 when stretched.
    return ScaleWidthMismatch { scale->name, scale->unit.left(5), imageWidth, *measured,
        length / *measured, length / imageWidth };
}

QString scaleWidthQuestion(const Session&, const ScaleWidthMismatch& mismatch)
{
    return QCoreApplication::translate("Calibration",
        "Das Bild ist %1 Pixel breit, der Maßstab \u201E%2\u201C wurde an einem "
        "%3 Pixel breiten Bild gemessen.")
        .arg(mismatch.imageWidth)
        .arg(mismatch.name)
        .arg(mismatch.measuredWidth);
}

QString scaleFitChoice(const Session& session, const ScaleWidthMismatch& mismatch, ScaleFit fit)
{
    const bool perPixel = fit == ScaleFit::PerPixel;
    return (perPixel
            ? QCoreApplication::translate("Calibration", "Pro Pixel übernehmen (%1 %2/Pixel)")
            : QCoreApplication::translate(
                "Calibration", "Auf die Bildbreite strecken (%1 %2/Pixel)"))
        .arg(perPixelText(session, perPixel ? mismatch.perPixel : mismatch.stretched),
            mismatch.unit);
}

QString leaveUncalibratedChoice()
{
    return QCoreApplication::translate("Calibration", "Nicht kalibrieren");
}

ScaleChoice applyScaleEntry(Session& session, const QString& entry, ScaleFit fit)
{
    MeasurementTable& table = session.table;
    table.setCell(Kind, 1, kindReference);
    if (entry.isEmpty() || entry == kNewReferenceEntry) {
        for (int column = X1; column <= RealLength; ++column)
            table.setCell(column, 1, QString());
        return ScaleChoice::NewReference;
    }

    const int referenceWidth = session.ensureReferenceWidth();
    const auto scale = session.scales.findLast(entry);
    if (scale) {
        // A scale file written under another locale holds the other separator;
        // a length that is no number stays as it is and fails where it is read.
        QString length = scale->length;
        try {
            length = session.numbers.withOwnSeparator(length);
        } catch (const ConversionError&) {
        }
        if (fit == ScaleFit::PerPixel) {
            if (const auto mismatch = scaleWidthMismatch(session, entry))
                length = session.numbers.real(mismatch->perPixel * mismatch->imageWidth);
        }
        // A horizontal reference across the whole image spans the stored length.
        const QString width = NumberTexts::integer(referenceWidth);
        const QString zero = QStringLiteral("0");
        const QString cells[] = { zero, zero, width, zero, width, length };
        for (int column = X1; column <= RealLength; ++column)
            table.setCell(column, 1, cells[column - X1]);
        session.setUnit(scale->unit);
    }
    const int last = table.rows() - 1;
    if (!table.cell(X1, last).isEmpty())
        table.setRows(table.rows() + 1);
    return scale ? ScaleChoice::StoredScale : ScaleChoice::UnknownName;
}

QString appliedScaleStatus(const Session& session, const QString& entry)
{
    const auto scale = session.scales.findLast(entry);
    if (!scale || !session.hasImage() || session.source().width() <= 0)
        return QString();
    double length = 0;
    try {
        length = session.numbers.toReal(session.table.cell(RealLength, 1));
    } catch (const ConversionError&) {
        return QString();
    }
    QString text = QCoreApplication::translate("Calibration", "Maßstab \u201E%1\u201C: %2 %3/Pixel")
                       .arg(scale->name, perPixelText(session, length / session.source().width()),
                           session.currentUnit());
    if (!measuredWidth(session, *scale))
        text += QCoreApplication::translate("Calibration",
            " (über die Bildbreite; an welcher Bildbreite gemessen wurde, ist "
            "nicht bekannt)");
    return text;
}

} // namespace mensorix
