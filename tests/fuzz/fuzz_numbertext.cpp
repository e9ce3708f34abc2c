// Any text as a number of a table cell, a file or a dialog: a finite value whose
// own text reads back to it, or the conversion error; never an infinity or NaN.
#include "files/textfile.h"
#include "fuzzsupport.h"
#include "model/errors.h"
#include "model/numbertext.h"

#include <algorithm>
#include <cmath>

using namespace mensorix;

namespace {

void checkReal(const NumberTexts& numbers, const QString& text)
{
    double value = 0;
    try {
        value = numbers.toReal(text);
    } catch (const ConversionError&) {
        return;
    }
    if (!std::isfinite(value))
        fuzz::fail("read a value that is not finite", text);
    const QString written = numbers.real(value);
    const double back = numbers.toReal(written);
    // 15 significant digits: the text may round the last bits away.
    if (std::abs(back - value) > 1e-14 * std::abs(value))
        fuzz::fail("real text does not read back", text + QStringLiteral(" -> ") + written);
    // The shorter texts stray by at most their last digit, or by half a unit
    // where they keep the whole part.
    for (const int digits : { NumberTexts::kShownDigits, NumberTexts::kExportedDigits }) {
        const QString shorter = numbers.real(value, digits);
        const double near = numbers.toReal(shorter);
        if (std::abs(near - value) > std::max(0.5, std::pow(10.0, 1 - digits) * std::abs(value)))
            fuzz::fail("shorter text strays", text + QStringLiteral(" -> ") + shorter);
    }
}

void checkInteger(const QString& text)
{
    try {
        const int value = NumberTexts::toInt(text);
        if (NumberTexts::toInt(NumberTexts::integer(value)) != value)
            fuzz::fail("integer text does not read back", text);
    } catch (const ConversionError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = decodeWindows1252(fuzz::bytesOf(data, size));
    checkInteger(text);
    checkReal(NumberTexts(QLatin1Char(',')), text);
    checkReal(NumberTexts(QLatin1Char('.')), text);
    return 0;
}
