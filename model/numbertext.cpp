#include "model/numbertext.h"

#include "model/errors.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace mensorix {

namespace {

// Only the space character is dropped, and only at the ends; a tab or an inner blank stays and
// makes the conversion fail. A text of blanks becomes empty, which both readers reject.
QString withoutBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// from_chars takes a leading '-' but no '+'; a second sign after the '+' must
// not slip through.
bool skipPlusSign(std::string& text)
{
    if (text.empty() || text.front() != '+')
        return true;
    text.erase(0, 1);
    // "+-5" would otherwise go on as "-5" and be read as a number. "++5" needs no check here, as
    // from_chars refuses the remaining plus.
    return text.empty() || text.front() != '-';
}

// digits: the significant digits, the first one not 0; exponent: the decimal
// exponent of the first digit ("42" and -1 give "0,42").
QString joinDigits(const QString& digits, int exponent, QChar separator)
{
    if (exponent < 0)
        return QLatin1String("0") + separator + QString(-exponent - 1, QLatin1Char('0')) + digits;
    // "15" with exponent 3 is padded to "1500"; "12345" with exponent 2 is split into "123,45".
    if (digits.size() <= exponent + 1)
        return digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
    return digits.left(exponent + 1) + separator + digits.mid(exponent + 1);
}

} // namespace

NumberTexts::NumberTexts(QChar decimalSeparator)
    : m_decimalSeparator(decimalSeparator)
{
}

NumberTexts NumberTexts::system()
{
    const QString point = QLocale::system().decimalPoint();
    return NumberTexts(point.isEmpty() ? QLatin1Char('.') : point.at(0));
}

QString NumberTexts::integer(qint64 value)
{
    return QString::number(value);
}

QString NumberTexts::real(double value) const
{
    return real(value, kTableDigits);
}

QString NumberTexts::real(double value, int significantDigits) const
{
    if (std::isnan(value))
        throw FloatingPointError(
            QCoreApplication::translate("Arithmetic", "Ungültige Gleitkommaoperation"));
    if (std::isinf(value))
        throw FloatingPointError(QCoreApplication::translate("Arithmetic", "Gleitkommaüberlauf"));
    if (value == 0)
        return QStringLiteral("0"); // also for -0.0

    // "d.dddde±xx", rounded correctly to the digits asked for.
    const auto scientific = [value](int digits) {
        char buffer[64];
        const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer,
            std::fabs(value), std::chars_format::scientific, digits - 1);
        return QString::fromLatin1(buffer, written.ptr - buffer).split(QLatin1Char('e'));
    };
    int digits = std::clamp(significantDigits, 1, kTableDigits);
    QStringList parts = scientific(kTableDigits);
    // Fewer digits never round away the whole part.
    const int wholeDigits = parts.at(1).toInt() + 1;
    if (digits < kTableDigits && wholeDigits > digits)
        digits = std::min(wholeDigits, kTableDigits);
    if (digits < kTableDigits)
        parts = scientific(digits);
    const int exponent = parts.at(1).toInt();
    QString mantissa = parts.at(0);
    mantissa.remove(QLatin1Char('.'));
    while (mantissa.endsWith(QLatin1Char('0')))
        mantissa.chop(1);

    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    if (exponent >= -5 && exponent < kTableDigits)
        return sign + joinDigits(mantissa, exponent, m_decimalSeparator);
    return sign + joinDigits(mantissa, 0, m_decimalSeparator) + QLatin1Char('E')
        + QString::number(exponent);
}

int NumberTexts::toInt(const QString& text)
{
    const QString trimmed = withoutBlanks(text);
    std::string latin = trimmed.toStdString();
    int value = 0;
    if (skipPlusSign(latin) && !latin.empty()) {
        const auto* end = latin.data() + latin.size();
        const auto [stop, error] = std::from_chars(latin.data(), end, value);
        if (error == std::errc() && stop == end)
            return value;
    }
    throw ConversionError(
        QCoreApplication::translate("Arithmetic", "'%1' ist kein gültiger Integerwert")
            .arg(quotedInput(text)));
}

double NumberTexts::toReal(const QString& text) const
{
    const auto fail = [&text] {
        return ConversionError(
            QCoreApplication::translate("Arithmetic", "'%1' ist kein gültiger Gleitkommawert")
                .arg(quotedInput(text)));
    };

    QString trimmed = withoutBlanks(text);
    if (m_decimalSeparator != QLatin1Char('.')) {
        if (trimmed.contains(QLatin1Char('.')))
            throw fail();
        trimmed.replace(m_decimalSeparator, QLatin1Char('.'));
    }
    // from_chars would also take "inf", "nan" and the like.
    for (const QChar c : trimmed) {
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            && !QStringLiteral(".eE+-").contains(c))
            throw fail();
    }

    std::string latin = trimmed.toStdString();
    if (!skipPlusSign(latin) || latin.empty())
        throw fail();
    double value = 0;
    const auto* end = latin.data() + latin.size();
    const auto [stop, error] = std::from_chars(latin.data(), end, value);
    // Out of range also covers values too small for a double.
    if (error != std::errc() || stop != end || !std::isfinite(value))
        throw fail();
    return value;
}

namespace {

// The position of the one decimal separator, point or comma; -1 without one,
// -2 with more than one.
qsizetype separatorPosition(const QString& text)
{
    qsizetype found = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('.') && text.at(i) != QLatin1Char(','))
            continue;
        if (found >= 0)
            return -2;
        found = i;
    }
    return found;
}

// The text with its separator replaced, when it reads as a number that way.
std::optional<QString> separatorReplaced(const QString& text, QChar separator)
{
    const qsizetype at = separatorPosition(text);
    if (at == -2)
        return std::nullopt;
    QString result = text;
    if (at >= 0)
        result[at] = separator;
    // Only the success of the trial reading matters; its value is dropped. For a comma "1.5" comes
    // back as "1,5", while "1.234,5" has already failed with its two marks.
    try {
        NumberTexts(separator).toReal(result);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
    return result;
}

} // namespace

QString NumberTexts::withOwnSeparator(const QString& text) const
{
    if (const auto result = separatorReplaced(text, m_decimalSeparator))
        return *result;
    throw ConversionError(
        QCoreApplication::translate("Arithmetic", "'%1' ist kein gültiger Gleitkommawert")
            .arg(quotedInput(text)));
}

double NumberTexts::toTypedReal(const QString& text) const
{
    return toReal(withOwnSeparator(text));
}

QString NumberTexts::withPoint(const QString& text)
{
    return separatorReplaced(text, QLatin1Char('.')).value_or(text);
}

} // namespace mensorix
