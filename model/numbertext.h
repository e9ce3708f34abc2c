#pragma once

#include <QChar>
#include <QString>

namespace mensorix {

// Numbers as the table, the files and the dialogs hold them: integers in plain
// decimal, reals in general format with up to 15 significant digits and the
// user's decimal separator. Reading is strict and throws ConversionError.
class NumberTexts {
public:
    explicit NumberTexts(QChar decimalSeparator = QLatin1Char(','));
    // The decimal separator of the system locale.
    static NumberTexts system();

    QChar decimalSeparator() const { return m_decimalSeparator; }

    static QString integer(qint64 value);
    // Throws FloatingPointError for an infinity or a NaN.
    QString real(double value) const;
    // The same with fewer significant digits, the whole part always kept
    // (12345.6 gives "12346"): what the status bar, panels and questions show
    // beyond the table (4), and what exports write (10), rounded once from the
    // unrounded value.
    QString shown(double value) const { return real(value, kShownDigits); }
    QString exported(double value) const { return real(value, kExportedDigits); }
    QString real(double value, int significantDigits) const;

    static constexpr int kShownDigits = 4;
    static constexpr int kExportedDigits = 10;
    static constexpr int kTableDigits = 15;

    // Optional blanks around, an optional sign and decimal digits; the value
    // must fit in 32 bits.
    static int toInt(const QString& text);
    // Decimal digits with this object's separator and an optional exponent;
    // no infinities, no NaN.
    double toReal(const QString& text) const;

    // Typed numbers and the numbers of files that hold no digit grouping take a
    // point or a comma, whatever the locale. A number text with at most one of
    // them, as this object writes it: the same digits, this object's separator.
    // Throws ConversionError naming the text when it is no number.
    QString withOwnSeparator(const QString& text) const;
    double toTypedReal(const QString& text) const;
    // The same number text with a point: what our own files hold. Text that is
    // no number comes back unchanged.
    static QString withPoint(const QString& text);

private:
    QChar m_decimalSeparator;
};

} // namespace mensorix
