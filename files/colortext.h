#pragma once

#include <QColor>
#include <QString>

namespace mensorix {

// A colour value as the settings file holds it: 32 bits, red in the low byte,
// then green, then blue. Values from $80000000 on name a system colour by its
// index; $1FFFFFFF means no colour.

// One of the 16 basic colour names when the value is one, otherwise "$" and
// 8 upper-case hexadecimal digits.
QString colorToText(quint32 value);
// A colour name (any case), a decimal integer or "$" and up to 8 hexadecimal
// digits; throws ConversionError otherwise.
quint32 colorFromText(const QString& text);

// System colours map to the classic Windows defaults.
QColor colorFromValue(quint32 value);
quint32 valueFromColor(const QColor& color);

} // namespace mensorix
