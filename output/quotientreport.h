#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace mensorix {

class MeasurementTable;
class NumberTexts;

// Why a report was refused; the window then shows the status's message in a
// plain message box and writes no file.
enum class QuotientReportStatus {
    Ready,
    OddValueCount, // a length without its width
    NoValues, // nothing to pair; the means would divide by zero
};

// The German originals; quotientReportMessage gives them translated.
inline constexpr char kOddValueCountSource[]
    = QT_TRANSLATE_NOOP("Output", "Es liegt eine ungerade Zahl von Messungen vor.");
inline constexpr char kNoValuesSource[]
    = QT_TRANSLATE_NOOP("Output", "Es liegen keine Messungen vor.");
inline const QString kOddValueCountMessage = QString::fromUtf8(kOddValueCountSource);
inline const QString kNoValuesMessage = QString::fromUtf8(kNoValuesSource);

// The message for a refused report; empty for Ready.
QString quotientReportMessage(QuotientReportStatus status);

struct QuotientReport {
    QuotientReportStatus status = QuotientReportStatus::Ready;
    // The lines of the file, for writeTextFile; empty unless Ready.
    QStringList lines;
};

// Pairs the non-empty column 6 texts of rows 2 and on, in table order, as
// length and width, and builds the report with the length-width quotient and
// the area of every pair and the minimum, maximum and mean of each column. The
// unit is that of column 6. The count is checked before any value is read.
// Throws ConversionError for a value that is not a number and
// FloatingPointError for a width of 0 or an overflow.
QuotientReport quotientReport(
    const MeasurementTable& table, const QString& unit, const NumberTexts& numbers);

// "Export_Laengen-Breiten-Quotient_<yyyy-MM-dd>_<randomNumber>.txt"; the caller
// draws the random number from 0 to 99.
QString quotientReportFileName(const QDate& date, int randomNumber);

} // namespace mensorix
