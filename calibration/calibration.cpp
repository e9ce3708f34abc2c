#include "calibration/calibration.h"

#include "model/arithmetic.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "session/session.h"

#include <QCoreApplication>

namespace mensorix {

void checkCalibrationLength(const Session& session, const QString& lengthText)
{
    double length = 0;
    try {
        length = session.numbers.toTypedReal(lengthText);
    } catch (const ConversionError&) {
        length = 0;
    }
    if (!(length > 0))
        throw ConversionError(QCoreApplication::translate(
            "Calibration", "Bitte geben Sie als Länge eine positive Zahl ein ('%1' ist keine).")
                                  .arg(quotedInput(lengthText)));
}

void checkCalibration(const Session& session, const QString& lengthText)
{
    checkCalibrationLength(session, lengthText);
    const MeasurementTable& table = session.table;
    const double pixels = pixelDistance(NumberTexts::toInt(table.cell(X1, 1)),
        NumberTexts::toInt(table.cell(Y1, 1)), NumberTexts::toInt(table.cell(X2, 1)),
        NumberTexts::toInt(table.cell(Y2, 1)));
    if (pixels == 0)
        throw ConversionError(QCoreApplication::translate("Calibration",
            "Die Referenzstrecke ist 0 Pixel lang und kann nicht kalibriert werden. "
            "Schließen Sie diesen Dialog und messen Sie die Referenz neu."));
}

void applyCalibration(Session& session, const QString& lengthText, const QString& unit)
{
    // Typed with a point or a comma; the table holds the user's separator.
    session.table.setCell(RealLength, 1, session.numbers.withOwnSeparator(lengthText));
    session.setCalibratedUnit(unit);
}

void discardReference(Session& session)
{
    for (int column = X1; column <= RealLength; ++column)
        session.table.setCell(column, 1, QString());
    session.tools.segmentOpen = false;
}

QString wholeWidthLength(const Session& session)
{
    const double realLength = session.numbers.toReal(session.table.cell(RealLength, 1));
    const double pixels = session.numbers.toReal(session.table.cell(Distance, 1));
    return session.numbers.real(imageWidthLength(realLength, session.referenceWidth(), pixels));
}

} // namespace mensorix
