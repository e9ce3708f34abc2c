#include "recognition/scalelabel.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace mensorix {

namespace {

// Letters the recogniser confuses with digits inside a number.
QString digitsOnly(QString number)
{
    number.replace(QLatin1Char('o'), QLatin1Char('0'));
    number.replace(QLatin1Char('O'), QLatin1Char('0'));
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    return number;
}

QString unitOf(const QString& written, LabelShape shape)
{
    const QString unit = QString(written).remove(QLatin1Char(' '));
    if (unit == QStringLiteral("cm"))
        return unit;
    if (unit == QStringLiteral("Å") || unit == QStringLiteral("A"))
        return QStringLiteral("Å");
    if (unit == QStringLiteral("pm") && shape.hangingLetterClosed)
        return unit;
    // n and m stand on the line: an open letter that hangs is a µ taken for them.
    const bool micro = shape.hangingLetter && !shape.hangingLetterClosed;
    // An n is narrower than an m, by a sixth at least; a ratio far off is
    // a speck's, not a letter's.
    const double ratio = shape.lastLettersWidthRatio;
    if (!micro && unit == QStringLiteral("mm") && ratio >= 0.5 && ratio < 0.86)
        return QStringLiteral("nm");
    if (!micro
        && (unit == QStringLiteral("mm") || unit == QStringLiteral("nm")
            || unit == QStringLiteral("m")))
        return unit;
    // µ (micro sign), μ (Greek mu) and what the recogniser reads for them.
    return QStringLiteral("µm");
}

} // namespace

std::optional<ScaleLabel> parseScaleLabel(const QString& text, LabelShape shape)
{
    QString plain = text.simplified();
    plain.replace(QChar(0x03BC), QChar(0x00B5));
    // An m is read as r and n side by side now and then.
    plain.replace(QStringLiteral("rn"), QStringLiteral("m"));
    plain.replace(QStringLiteral("nr"), QStringLiteral("m"));
    // The recogniser reads a 1 with a flag and a foot, as monospaced fonts
    // draw it, as an i where a number begins.
    static const QRegularExpression one(QStringLiteral(
        "(?<![A-Za-z0-9.,])i(?=[0-9oO.,]|\\s*(?:nm|µ ?m|u ?m|y ?m|p ?m|mm|cm|m)(?![A-Za-z]))"));
    plain.replace(one, QStringLiteral("1"));
    // A number, then the unit; "micron" and "microns" are µm as well.
    static const QRegularExpression pattern(
        QStringLiteral("(?<![0-9.,])([0-9oO]*[0-9](?:[.,][0-9oO]*[0-9])?|[0-9])[.,]?\\s*"
                       "(nm|µ ?m|u ?m|y ?m|p ?m|mm|cm|microns?|m|Å|A)(?![A-Za-z])"));
    const QRegularExpressionMatch match = pattern.match(plain);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = digitsOnly(match.captured(1)).toDouble(&ok);
    if (!ok || !(value > 0))
        return std::nullopt;
    QString written = match.captured(2);
    if (written.startsWith(QStringLiteral("micron")))
        written = QStringLiteral("µm");
    const QString unit = unitOf(written, shape);
    // Metres stand alone on no micrograph: an m that follows the digits
    // directly is more often the rest of an nm or mm whose first letter was
    // lost. So it must be all the line holds besides the digits, no wider
    // than an m (not µm run together), and nothing may hang below the line.
    if (unit == QStringLiteral("m") && shape.tallMarks > 0) {
        const QString number = match.captured(1);
        const auto digits = std::count_if(number.begin(), number.end(),
            [](QChar c) { return c != QLatin1Char('.') && c != QLatin1Char(','); });
        if (digits + 1 != shape.tallMarks || shape.lastLetterAspect > 1.5 || shape.hangingLetter)
            return std::nullopt;
    }
    return ScaleLabel { value, unit };
}

bool isRoundScaleValue(double value)
{
    if (!(value > 0) || !std::isfinite(value))
        return false;
    const double mantissa = value / std::pow(10.0, std::floor(std::log10(value) + 1e-9));
    for (const double round : { 1.0, 2.0, 2.5, 5.0, 10.0 })
        if (std::abs(mantissa - round) < 1e-6 * round)
            return true;
    return false;
}

} // namespace mensorix
